/*
 * Breaks text into lines and measures the result, keeping finished layouts by key. On a miss
 * layOut calls build, which splits at line feeds, passes each paragraph to breakParagraph, and
 * joins the lines again with a line feed at every break. Words too wide for a line go through
 * cutWord. Widths come from the font itself, measured on whole candidate strings rather than
 * summed per letter.
 */
#include "platform/sdl/SdlTextLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gloom::sdl {

namespace {

int widthOf(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    return s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0 ? 0 : w;
}

// Steps over one UTF-8 character: bytes of the form 10xxxxxx continue the one before, so a
// two-byte letter advances i by 2 and is not cut in half.
std::size_t nextCodepoint(const std::string& s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Cuts a word wider than `width` into pieces that fit (at least one letter each).
void cutWord(TTF_Font* font, const std::string& word, int width, std::vector<std::string>& out) {
    std::size_t start = 0;
    while (start < word.size()) {
        std::size_t end = nextCodepoint(word, start);
        // Grows the piece a letter at a time while it still fits. end already covers one letter,
        // so the outer loop advances even when that letter is wider than the width.
        for (std::size_t next = end; next < word.size(); next = nextCodepoint(word, next)) {
            if (widthOf(font, word.substr(start, nextCodepoint(word, next) - start)) > width) break;
            end = nextCodepoint(word, next);
        }
        out.push_back(word.substr(start, end - start));
        start = end;
    }
}

void breakParagraph(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& out) {
    // A paragraph that fits keeps its spaces as typed. One that must be broken loses extra spaces,
    // since empty words are skipped and words are rejoined with a single space.
    if (width <= 0 || widthOf(font, paragraph) <= width) {
        out.push_back(paragraph);
        return;
    }
    std::string line;
    std::size_t i = 0;
    while (i <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', i);
        if (space == std::string::npos) space = paragraph.size();
        const std::string word = paragraph.substr(i, space - i);
        // After the last word space equals the paragraph's size, so i passes it and the loop ends.
        i = space + 1;
        if (word.empty()) continue;
        const std::string joined = line.empty() ? word : line + ' ' + word;
        if (widthOf(font, joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) out.push_back(line);
        line.clear();
        if (widthOf(font, word) <= width) {
            line = word;
            continue;
        }
        std::vector<std::string> pieces;
        cutWord(font, word, width, pieces);
        // All pieces but the last are finished lines. The last stays open so that the next word
        // can join it; word is not empty, so there is at least one piece.
        out.insert(out.end(), pieces.begin(), pieces.end() - 1);
        line = pieces.back();
    }
    if (!line.empty() || out.empty()) out.push_back(line);
}

TextLayout build(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        breakParagraph(font, text.substr(start, end == std::string::npos ? std::string::npos : end - start),
                       wrapWidth, lines);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    TextLayout out;
    out.lineCount = static_cast<int>(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        out.width = std::max(out.width, widthOf(font, lines[k]));
        if (k > 0) out.lines += '\n';
        out.lines += lines[k];
    }
    // As SDL_ttf draws them: the face's height for the first line, the line skip for each further one.
    const int skip = TTF_FontLineSkip(font);
    // With a face height of 20 and a skip of 24, one line is 20 high and three lines are 24 + 48 =
    // 72.
    out.height = std::max(TTF_FontHeight(font), out.lineCount > 1 ? skip : 0) + skip * (out.lineCount - 1);
    return out;
}

}  // namespace

int wrapPixels(float width) {
    // 99.9995 becomes 100, while 99.5 stays 99. Zero and negative widths mean no wrapping.
    return width <= 0 ? 0 : static_cast<int>(std::floor(width + 1e-3f));
}

const TextLayout& SdlTextLayout::layOut(TTF_Font* font, int size, bool bold, const std::string& text, int wrapWidth) {
    // The text comes last, after the colon, so digits or colons inside it cannot be confused with
    // the size or width: size 16, bold, width 200 gives 16b200: and then the text.
    std::string key = std::to_string(size) + (bold ? 'b' : 'r') + std::to_string(wrapWidth) + ':' + text;
    if (auto it = index_.find(key); it != index_.end()) {
        if (it->second != entries_.begin()) entries_.splice(entries_.begin(), entries_, it->second);
        return entries_.front().layout;
    }
    entries_.push_front(Entry{key, build(font, text, wrapWidth)});
    index_[std::move(key)] = entries_.begin();
    while (entries_.size() > capacity_) {
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    // The reference holds until a later call evicts this entry.
    return entries_.front().layout;
}

}  // namespace gloom::sdl

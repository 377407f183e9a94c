#pragma once
// How the game's text is broken into lines: at line feeds, and (given a width) greedily at spaces,
// a word wider than the width being cut between letters. The drawer draws the lines this gives and
// the text measurer reports their size, so a label measured headless is laid out exactly as drawn.
// Layouts are kept in a bounded cache. Internal to src/platform/sdl.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

struct TextLayout {
    std::string lines;  // the text with a line feed at every break
    int lineCount = 1;
    int width = 0;   // the widest line, pixels
    int height = 0;  // the drawn height of all lines, pixels
};

// The whole pixels a label of `width` pixels may fill (a hair of rounding error is not a pixel less).
int wrapPixels(float width);

class SdlTextLayout {
public:
    explicit SdlTextLayout(std::size_t capacity = 2048) : capacity_(capacity < 1 ? 1 : capacity) {}
    // `font` is the face at `size` pixels of weight `bold` (part of the cache key); `wrapWidth` 0: only
    // line feeds break.
    const TextLayout& layOut(TTF_Font* font, int size, bool bold, const std::string& text, int wrapWidth);

private:
    std::size_t capacity_;
    struct Entry {
        std::string key;
        TextLayout layout;
    };
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace gloom::sdl

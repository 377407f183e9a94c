/*
 * Checks text that comes from outside before it is used: identifiers against a fixed set of ASCII
 * characters, other text by decoding it as strict UTF-8. One decoder serves both UTF-8 checks and
 * stops at the first malformed sequence. A player name is trimmed first and then decoded, so its
 * limit counts code points, not bytes, while the result keeps the trimmed bytes as they came.
 */
#include "server/InputRules.h"

#include <cstdint>
#include <vector>

namespace gloom::server {

namespace {

// Decodes `text` into code points; false when it is not well-formed UTF-8.
bool decode(std::string_view text, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence's length, the lead byte's bits of the code point, and the lowest code point that
        // needs that length (anything lower is an overlong form).
        std::size_t length = 1;
        char32_t point = lead;
        char32_t lowest = 0;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                length = 2;
                point = lead & 0x1F;
                lowest = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                length = 3;
                point = lead & 0x0F;
                lowest = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                length = 4;
                point = lead & 0x07;
                lowest = 0x10000;
            } else {
                return false;
            }
        }
        // Tested before the continuation bytes are read, so text that ends in mid-sequence fails
        // here instead of being read past its end.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            point = (point << 6) | (next & 0x3F);
        }
        // C0 80 has the right shape but gives 0, below the 0x80 that two bytes need, so it is
        // refused.
        if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        out.push_back(point);
        i += length;
    }
    return true;
}

bool isControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029;
}

bool isEdgeSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

bool isIdentifier(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool isUtf8(std::string_view text) {
    std::vector<char32_t> points;
    return decode(text, points);
}

std::optional<std::string> cleanPlayerName(std::string_view text, std::size_t maxChars) {
    while (!text.empty() && isEdgeSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isEdgeSpace(text.back())) text.remove_suffix(1);
    std::vector<char32_t> points;
    // A name of nothing but spaces is empty by now and is refused with the rest.
    if (text.empty() || !decode(text, points) || points.size() > maxChars) return std::nullopt;
    for (char32_t p : points) {
        if (isControl(p)) return std::nullopt;
    }
    return std::string(text);
}

}  // namespace gloom::server

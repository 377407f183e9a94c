#include "frontend/TranslationCheck.h"

namespace gloom {

namespace {

// What a lead byte says of its sequence: its length, its share of the code point, and the smallest
// code point a sequence of that length may hold (anything less is an overlong form).
struct Sequence {
    std::size_t length;
    char32_t leadBits;
    char32_t least;
};

std::optional<Sequence> sequenceOf(unsigned char lead) {
    if (lead < 0x80) return Sequence{1, lead, 0};
    if ((lead & 0xE0) == 0xC0) return Sequence{2, char32_t(lead & 0x1F), 0x80};
    if ((lead & 0xF0) == 0xE0) return Sequence{3, char32_t(lead & 0x0F), 0x800};
    if ((lead & 0xF8) == 0xF0) return Sequence{4, char32_t(lead & 0x07), 0x10000};
    return std::nullopt;  // a continuation byte without a lead, or a byte UTF-8 never uses
}

}  // namespace

std::string TranslationCheck::problem(const std::string& english, const std::optional<std::string>& translated) {
    if (!translated) return english.empty() ? "" : "missing";
    if (translated->empty() && !english.empty()) return "empty";
    if (!isUtf8(*translated)) return "not UTF-8";
    for (std::string_view placeholder : kPlaceholders) {
        const std::size_t want = count(english, placeholder), have = count(*translated, placeholder);
        if (have < want) return "placeholder " + std::string(placeholder) + " missing";
        if (have > want) return "placeholder " + std::string(placeholder) + " added";
    }
    return {};
}

bool TranslationCheck::isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::optional<Sequence> sequence = sequenceOf(static_cast<unsigned char>(text[i]));
        if (!sequence || i + sequence->length > text.size()) return false;
        char32_t point = sequence->leadBits;
        for (std::size_t k = 1; k < sequence->length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        if (point < sequence->least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += sequence->length;
    }
    return true;
}

std::size_t TranslationCheck::count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace gloom

/*
 * Turns bytes into Base64 text and back, using one letter table and a reverse table built from it
 * at compile time. Both directions work through a 24-bit number: three bytes in, four letters of
 * six bits out, or the reverse. Decoding accepts only what encoding can produce, so a text that
 * decodes will encode to itself again.
 */
#include "platform/services/Base64.h"

#include <array>
#include <cstdint>

namespace gloom {

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotALetter = 0xFF;

constexpr std::array<std::uint8_t, 256> valuesOfLetters() {
    std::array<std::uint8_t, 256> values{};
    for (auto& v : values) v = kNotALetter;
    // Stops at 64 to leave out the string's terminating zero. The values 0 to 63 never meet the
    // 0xFF marker.
    for (std::uint8_t i = 0; i < 64; ++i) values[static_cast<unsigned char>(kLetters[i])] = i;
    return values;
}

constexpr std::array<std::uint8_t, 256> kValues = valuesOfLetters();

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string text;
    text.reserve(base64Length(bytes.size()));
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                static_cast<unsigned char>(bytes[i + 2]);
        text += kLetters[n >> 18];
        text += kLetters[(n >> 12) & 63];
        text += kLetters[(n >> 6) & 63];
        text += kLetters[n & 63];
    }
    const std::size_t left = bytes.size() - i;
    if (left > 0) {
        std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        text += kLetters[n >> 18];
        text += kLetters[(n >> 12) & 63];
        // Two bytes left, "Ma", give n = 0x4D6100 and "TWE="; a single byte gives two letters and
        // "==".
        text += left == 2 ? kLetters[(n >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the final group may be padded. Elsewhere, "=" reaches the table as a non-letter and
        // fails, as does the third "=" of "Z===".
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t n = 0;
        for (int k = 0; k < 4 - padding; ++k) {
            const std::uint8_t v = kValues[static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)])];
            if (v == kNotALetter) return std::nullopt;
            n |= static_cast<std::uint32_t>(v) << (18 - 6 * k);
        }
        // The bits a padded group leaves unused must be zero, so each byte string has one encoding.
        if ((padding == 1 && (n & 0xFF) != 0) || (padding == 2 && (n & 0xFFFF) != 0)) return std::nullopt;
        bytes += static_cast<char>(n >> 16);
        if (padding < 2) bytes += static_cast<char>((n >> 8) & 0xFF);
        if (padding < 1) bytes += static_cast<char>(n & 0xFF);
    }
    return bytes;
}

}  // namespace gloom

#pragma once
// Base64 (RFC 4648, with padding, no line breaks): how binary data, a replay file, travels inside JSON
// text and is kept in text columns.

#include <optional>
#include <string>
#include <string_view>

namespace gloom {

std::string base64Encode(std::string_view bytes);
// The bytes, or none for text that is not exactly such an encoding (a bad letter, bad padding, spaces).
std::optional<std::string> base64Decode(std::string_view text);
// The length of the encoding of `bytes` bytes.
constexpr std::size_t base64Length(std::size_t bytes) { return (bytes + 2) / 3 * 4; }

}  // namespace gloom

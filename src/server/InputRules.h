#pragma once
// The server's rules for what it accepts from outside: ids of boards and achievements, player names,
// and text that must be UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gloom::server {

// 1 to 64 of A-Z a-z 0-9 _ . -
bool isIdentifier(std::string_view text);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool isUtf8(std::string_view text);

// The name trimmed of spaces, tabs and line breaks at both ends, if what is left is 1 to `maxChars`
// characters of well-formed UTF-8 with no control characters; nullopt otherwise.
std::optional<std::string> cleanPlayerName(std::string_view text, std::size_t maxChars);

}  // namespace gloom::server

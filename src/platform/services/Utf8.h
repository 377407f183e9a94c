#pragma once
// Text that came from outside (files, the profile, web hosts) made safe to show and to write as JSON:
// every byte sequence that is not UTF-8 becomes U+FFFD, the replacement character.

#include <string>
#include <string_view>

namespace gloom {

// True when the whole text is UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isUtf8(std::string_view text);
// The text with each invalid sequence (the longest start of a sequence that could still have become
// valid, or else one byte) replaced by U+FFFD; valid text comes back unchanged.
std::string validUtf8(std::string_view text);

}  // namespace gloom

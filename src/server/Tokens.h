#pragma once
// Players' tokens: 256-bit secrets from the system's random source, handed to the player once and kept
// on the server only as their SHA-256 hash.

#include <string>
#include <string_view>

namespace gloom::server {

// 64 lower-case hex digits from getrandom(); throws std::runtime_error if the system has no randomness.
std::string newToken();
// The hash the store keeps, as 64 lower-case hex digits.
std::string tokenHash(std::string_view token);
// The SHA-256 of any bytes, as 64 lower-case hex digits (what tokenHash gives for a token).
std::string sha256Hex(std::string_view bytes);
// Whether `text` has the form of a token (so that anything else is turned away without a query).
bool looksLikeToken(std::string_view text);

}  // namespace gloom::server

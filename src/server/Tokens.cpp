/*
 * Makes random tokens, hashes them and checks their form. newToken() and sha256Hex() both write
 * their bytes through hex(), so a token and its hash are each 64 lower-case digits;
 * looksLikeToken() accepts that shape and cannot tell one from the other.
 */
#include "server/Tokens.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace gloom::server {

namespace {

constexpr std::size_t kTokenBytes = 32;

std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first: 0xAF becomes "af". The bytes are unsigned, so the shifted index stays
        // within 0 to 15.
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

std::string newToken() {
    unsigned char bytes[kTokenBytes];
    std::size_t filled = 0;
    while (filled < kTokenBytes) {
        // getrandom() may be interrupted or return fewer bytes than asked, so the loop goes on
        // from filled until all 32 are there.
        const ssize_t got = getrandom(bytes + filled, kTokenBytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("no random source for tokens");
        }
        filled += static_cast<std::size_t>(got);
    }
    return hex(bytes, kTokenBytes);
}

std::string tokenHash(std::string_view token) { return sha256Hex(token); }

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return hex(digest, length);
}

bool looksLikeToken(std::string_view text) {
    if (text.size() != kTokenBytes * 2) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace gloom::server

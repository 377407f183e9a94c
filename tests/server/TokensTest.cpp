/*
 * Checks that new tokens have the accepted form and do not repeat, and that tokenHash gives
 * SHA-256 as lower-case hex.
 */
#include "server/Tokens.h"

#include <gtest/gtest.h>

#include <set>

namespace gloom::test {
namespace {

TEST(TokensTest, TokensAre256RandomBitsInHex) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string token = server::newToken();
        EXPECT_TRUE(server::looksLikeToken(token)) << token;
        seen.insert(token);
    }
    // A set keeps one copy of equal tokens, so a single repeat would leave fewer than 200.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(TokensTest, TheHashIsSha256) {
    EXPECT_EQ(server::tokenHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(server::tokenHash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(TokensTest, OnlyTheTokensFormLooksLikeOne) {
    const std::string token = server::newToken();
    EXPECT_FALSE(server::looksLikeToken(token.substr(1)));
    EXPECT_FALSE(server::looksLikeToken(token + "a"));
    // The length is right in both of these: G is no hex digit, and A is one but in upper case,
    // which is refused too.
    EXPECT_FALSE(server::looksLikeToken(std::string(63, 'a') + "G"));
    EXPECT_FALSE(server::looksLikeToken(std::string(63, 'a') + "A"));
    EXPECT_FALSE(server::looksLikeToken(""));
}

}  // namespace
}  // namespace gloom::test

/*
 * Feeds the input rules small tables of accepted and refused text. Names are trimmed, then checked
 * for length and for characters they may not hold; identifiers follow a much narrower rule, and
 * the UTF-8 check covers the whole string.
 */
#include "server/InputRules.h"

#include <gtest/gtest.h>

namespace gloom::test {
namespace {

using server::cleanPlayerName;

TEST(InputRulesTest, PlayerNamesAreTrimmedAndCheckedCharacterByCharacter) {
    // An empty optional means the name is refused; otherwise kept is the trimmed text. The nul
    // case passes its length of 8, because a string made from the bare literal would end at "nul"
    // and be accepted.
    const struct {
        std::string given;
        std::optional<std::string> kept;
    } cases[] = {
        {"Blobby", "Blobby"},
        {"  Blobby\t\r\n", "Blobby"},
        {"two words", "two words"},
        {"x", "x"},
        {"sixteen chars ok", "sixteen chars ok"},
        {"seventeen chars!!", std::nullopt},
        {"ÄÖÜäöüßéèêëïîôûç", "ÄÖÜäöüßéèêëïîôûç"},  // 16 characters in 32 bytes
        {"ÄÖÜäöüßéèêëïîôûçx", std::nullopt},
        {"<b>x</b>", "<b>x</b>"},
        {"Robert'); DROP TABLE players;--", std::nullopt},  // too long, not dangerous: values are bound
        {"'; DROP TABLE x", "'; DROP TABLE x"},
        {"", std::nullopt},
        {" \t ", std::nullopt},
        {"in\tside", std::nullopt},
        {"in\nside", std::nullopt},
        {std::string("nul\0byte", 8), std::nullopt},
        {"del\x7f", std::nullopt},
        {"c1\xc2\x85", std::nullopt},             // U+0085, a control character
        {"sep\xe2\x80\xa8", std::nullopt},        // U+2028, a line separator
        {"\xff", std::nullopt},                   // not UTF-8
        {"\xc0\xaf", std::nullopt},               // an overlong '/'
        {"\xed\xa0\x80", std::nullopt},           // a surrogate
        {"\xe2\x82", std::nullopt},               // cut short
        {"🐸 jump", "🐸 jump"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleanPlayerName(c.given, 16), c.kept) << c.given;
}

TEST(InputRulesTest, IdentifiersAreShortAndPlain) {
    for (const char* ok : {"leaderboard_up", "achievement_30_pirates_chests", "a", "A.b-c_9"})
        EXPECT_TRUE(server::isIdentifier(ok)) << ok;
    // The limit is 64 characters: 65 is refused here, and exactly 64 is accepted below. Letters
    // outside ASCII are refused as well.
    for (const std::string& bad : std::vector<std::string>{"", "two words", "slash/", "quote'", "ü", std::string(65, 'a')})
        EXPECT_FALSE(server::isIdentifier(bad)) << bad;
    EXPECT_TRUE(server::isIdentifier(std::string(64, 'a')));
}

TEST(InputRulesTest, Utf8IsCheckedWhole) {
    EXPECT_TRUE(server::isUtf8(""));
    EXPECT_TRUE(server::isUtf8("plain, ünïcödé and 🐸"));
    // A continuation byte without a lead byte before it.
    EXPECT_FALSE(server::isUtf8("\x80"));
    EXPECT_FALSE(server::isUtf8("ok then \xf5\x80\x80\x80"));  // beyond U+10FFFF
}

}  // namespace
}  // namespace gloom::test

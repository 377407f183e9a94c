/*
 * Feeds pairs of an English line and its translation to TranslationCheck::problem and compares the
 * reason it returns, where an empty reason means the translation can be used. The rows cover
 * absent and empty lines, broken UTF-8 and placeholders that were lost or added. The row's
 * description is printed when a comparison fails.
 */
#include <gtest/gtest.h>

#include "frontend/TranslationCheck.h"

namespace gloom {
namespace {

TEST(TranslationCheck, SaysWhyALineCannotStandInForEnglish) {
    struct Case {
        const char* what;
        std::string english;
        // No value means the table ended before this line, which is reported differently from a
        // line that is there but empty. Neither is a problem where English has no text.
        std::optional<std::string> translated;
        std::string problem;
    };
    // Placeholders are compared by how often they occur, not where: both values may swap places,
    // but two ££ against one in English is "added" and none is "missing". A single £ does not
    // count as the placeholder.
    const Case cases[] = {
        {"a good line", "Pause", "Pausa", ""},
        {"line breaks need not match", "Well done!/nReady.", "Bravo ! Prêt.", ""},
        {"the table ends early", "Close", std::nullopt, "missing"},
        {"ends early where English has nothing", "", std::nullopt, ""},
        {"empty where English has text", "Close", "", "empty"},
        {"empty like English", "", "", ""},
        {"text where English has none", "", "Extra", ""},
        {"Latin-1 instead of UTF-8", "Loading...", "Caf\xE9", "not UTF-8"},
        {"a continuation byte alone", "Coin", "M\x80nze", "not UTF-8"},
        {"a sequence cut short", "Coin", "Mu\xC3", "not UTF-8"},
        {"an overlong slash", "Coin", "a\xC0\xAF", "not UTF-8"},
        {"a surrogate", "Coin", "\xED\xA0\x80", "not UTF-8"},
        {"beyond U+10FFFF", "Coin", "\xF4\x90\x80\x80", "not UTF-8"},
        {"four-byte UTF-8 is fine", "Coin", "\xF0\x9F\x92\xB0", ""},
        {"the price kept", "You need ££ coins.", "Il te faut ££ pièces.", ""},
        {"the price lost", "You need ££ coins.", "Il te faut des pièces.", "placeholder ££ missing"},
        {"half the price sign", "You need ££ coins.", "Il te faut £ pièces.", "placeholder ££ missing"},
        {"the price twice", "You need ££ coins.", "££ ! Il te faut ££.", "placeholder ££ added"},
        {"both values kept, moved", "Only %_%/nBest: %&%", "Best: %&%/nOnly %_%", ""},
        {"the distance lost", "Only %_%/nBest: %&%", "Nur/nRekord: %&%", "placeholder %_% missing"},
        {"the world best lost", "Only %_%/nBest: %&%", "Nur %_%/nRekord", "placeholder %&% missing"},
        {"a value English does not give", "Close", "Close %_%", "placeholder %_% added"},
    };
    for (const Case& c : cases) EXPECT_EQ(TranslationCheck::problem(c.english, c.translated), c.problem) << c.what;
}

}  // namespace
}  // namespace gloom

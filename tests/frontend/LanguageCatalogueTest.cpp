/*
 * Checks the fixed list of languages and the way a locale leads to one of them. The locale
 * variables are first reduced to a single string, which is then turned into a language code, with
 * English as the answer when nothing fits. The order of the list matters, as a language's position
 * is also its index.
 */
#include <gtest/gtest.h>

#include "frontend/LanguageCatalogue.h"

namespace gloom {
namespace {

TEST(LanguageCatalogue, EnglishFirstThenEachLanguageInItsOwnName) {
    const std::vector<LanguageInfo> expected = {{"en", "English"}, {"de", "Deutsch"},  {"fr", "Français"},
                                                {"es", "Español"}, {"it", "Italiano"}, {"pt", "Português"}};
    EXPECT_EQ(LanguageCatalogue::all(), expected);
    EXPECT_EQ(LanguageCatalogue::indexOf("en"), 0);
    EXPECT_EQ(LanguageCatalogue::indexOf("pt"), 5);
    // Looking up a code is strict about case, unlike reading a locale, where "PT_pt" still gives
    // "pt".
    EXPECT_EQ(LanguageCatalogue::indexOf("DE"), -1);  // codes are exact
    EXPECT_EQ(LanguageCatalogue::indexOf(""), -1);
}

TEST(LanguageCatalogue, LocaleVariablesInTheirOrderOfPrecedence) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::string locale;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8"},  // LC_ALL overrides everything
        {"", "de_DE.UTF-8", "it_IT.UTF-8", "de_DE.UTF-8"},             // an empty one counts as unset
        {nullptr, nullptr, "it_IT.UTF-8", "it_IT.UTF-8"},
        {nullptr, "", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageCatalogue::messagesLocale(c.lcAll, c.lcMessages, c.lang), c.locale) << c.locale;
}

TEST(LanguageCatalogue, LocaleGivesItsLanguageOrEnglish) {
    struct Case {
        std::string locale;
        std::string code;
    };
    // What counts is the part before the first '_', '.' or '@', compared without regard to case.
    // It must match a whole code: "deu" is not cut down to "de", and "_DE" leaves nothing to
    // match, so both end at English.
    const Case cases[] = {
        {"de_DE.UTF-8", "de"}, {"de_AT.utf8@euro", "de"},
        {"fr_CA", "fr"},       {"fr@euro", "fr"},
        {"es_MX.UTF-8", "es"}, {"it", "it"},
        {"pt_BR.UTF-8", "pt"}, {"PT_pt", "pt"},
        {"en_GB.UTF-8", "en"}, {"nl_NL.UTF-8", "en"},
        {"C", "en"},           {"C.UTF-8", "en"},
        {"POSIX", "en"},       {"", "en"},
        {"deu", "en"},         {"_DE", "en"},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageCatalogue::codeFromLocale(c.locale), c.code) << c.locale;
}

}  // namespace
}  // namespace gloom

/*
 * Checks how the game's strings are loaded, repaired, chosen by language and switched while
 * running. A table is text whose line number is the string number; it is read at the first
 * request, so a test can add its resources after the scene is loaded but must do so before it asks
 * for a string. Small tables written in the tests cover the rules, and two tests read the shipped
 * files. The log is part of what is checked, since fallbacks and refused languages are reported
 * there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/Language.h"
#include "frontend/LanguageManager.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "support/SceneHarness.h"
#include "support/TestAssets.h"

namespace gloom {
namespace {

struct LanguageFixture : ::testing::Test {
    test::SceneHarness harness;
    ResourceStore resources{"/nonexistent", harness.log()};

    void SetUp() override {
        harness.engine().provide(resources);
        harness.load();
    }
    // No "Languages/en" exists in this fixture, so the plain name "Languages" serves as the
    // English table.
    void useTable(std::string text) { resources.addText("Languages", std::move(text)); }
    std::string get(int i) { return LanguageManager::getStringInLanguage(harness.scene(), i); }
};

TEST(LanguageSplit, KeepsEveryLineUntrimmed) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Only a line feed separates, so a text with n line feeds gives n + 1 strings and even an
    // empty text gives one. Dropping an empty string would shift the number of each string after
    // it.
    const Case cases[] = {
        {"a\nb", {"a", "b"}},
        {"a\n\nc", {"a", "", "c"}},      // an empty line keeps the numbering
        {"a\nb\n", {"a", "b", ""}},      // a final line feed gives one more, empty, string
        {"a\r\nb", {"a\r", "b"}},        // a carriage return stays in the string
        {"  pad  \n", {"  pad  ", ""}},  // nothing trimmed
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageManager::split(c.text), c.lines) << c.text;
}

TEST_F(LanguageFixture, HandsOutLinesByNumberWithLineBreaks) {
    // The line feed that ends a line separates strings, while the two characters /n stand for a
    // break inside one. That is how string 3 can end in two line breaks and still be a single line
    // of the table.
    useTable("zero\nHello/nWorld\n\nthree/n/n\n");
    EXPECT_EQ(get(0), "zero");
    EXPECT_EQ(get(1), "Hello\nWorld");
    EXPECT_EQ(get(2), "");
    EXPECT_EQ(get(3), "three\n\n");
    EXPECT_EQ(get(4), "");  // the trailing line feed
    EXPECT_TRUE(harness.log().contains("Language: 0"));
}

TEST_F(LanguageFixture, LoadsOncePerLaunchAcrossScenes) {
    // The loaded strings live in this object, which is provided to the engine and not tied to a
    // scene. This is why the second scene still gets "second" after the resource has changed.
    LanguageTable shared;
    harness.engine().provide(shared);
    useTable("first\nsecond");
    EXPECT_EQ(get(1), "second");
    resources.addText("Languages", "changed\nlater");
    harness.load({}, "other");
    EXPECT_EQ(get(1), "second");  // kept from the first load
    // Counting the log line shows that the second scene did not load again, which comparing
    // strings alone would not prove.
    EXPECT_EQ(std::count_if(harness.log().lines().begin(), harness.log().lines().end(),
                            [](const LogLine& l) { return l.text == "Language: 0"; }),
              1);
    LanguageManager::loadLanguages(harness.scene());  // an explicit load replaces the table
    EXPECT_EQ(get(1), "later");
}

TEST_F(LanguageFixture, ADamagedTableIsHandedOutAsUtf8) {
    // The byte FF is never valid in UTF-8, and E2 82 is a three-byte sequence cut short by the
    // line feed. Each becomes one U+FFFD, and the line feed survives, so "Keys" keeps number 2.
    // There is no second table here to fall back on.
    useTable("Shop\nCo\xffins /n\xe2\x82\nKeys");
    EXPECT_EQ(get(0), "Shop");
    EXPECT_EQ(get(1), "Co\xEF\xBF\xBDins \n\xEF\xBF\xBD");
    EXPECT_EQ(get(2), "Keys");
}

TEST_F(LanguageFixture, NumberOutsideTableIsEmptyWithWarning) {
    useTable("only");
    EXPECT_EQ(get(5), "");
    EXPECT_EQ(get(-1), "");
    EXPECT_TRUE(harness.log().contains("Language: no string 5"));
}

TEST_F(LanguageFixture, MissingResourceGivesEmptyTable) {
    EXPECT_EQ(get(0), "");
    EXPECT_TRUE(harness.log().contains("Language: the text resource \"Languages/en\" is missing"));
}

TEST(LanguageFile, ShippedTableHoldsEveryNumberTheGameUses) {
    test::SceneHarness harness;
    ResourceStore resources{test::assetsDir(), harness.log()};
    harness.engine().provide(resources);
    harness.load();
    const auto text = resources.text("Languages/en");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\r'), std::string::npos);
    const auto lines = LanguageManager::split(*text);
    // Stops the test if the table is short, because the fixed numbers below, up to 49, index
    // straight into the vector.
    ASSERT_GE(lines.size(), 56u);
    for (int i : {0, 1, 2, 3, 4, 8, 9, 13, 17, 18, 19, 20, 24, 25, 26, 27, 46, 47, 48, 49})
        EXPECT_FALSE(lines[static_cast<std::size_t>(i)].empty()) << i;
    EXPECT_NE(lines[3].find("££"), std::string::npos);
    // These are the three wordings of the distance marker, and each needs both placeholders to be
    // filled in.
    for (int i : {25, 26, 27}) {
        EXPECT_NE(lines[static_cast<std::size_t>(i)].find("%_%"), std::string::npos) << i;
        EXPECT_NE(lines[static_cast<std::size_t>(i)].find("%&%"), std::string::npos) << i;
    }
    // Here the length is counted in bytes, which is at least the number of letters, so the limit
    // of 16 letters holds as well.
    for (int i = 17; i <= 20; ++i) EXPECT_LE(lines[static_cast<std::size_t>(i)].size(), 16u) << "short taunt " << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(lines[static_cast<std::size_t>(LanguageManager::kFirstHint + i)].empty()) << "hint " << i;
}

// Code points, as the screens count letters.
std::size_t letters(const std::string& text) {
    // In UTF-8 each byte of a character after its first has the form 10xxxxxx. Leaving those out
    // counts characters: "Français" has 9 bytes but 8 letters.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::size_t warnings(const Log& log) {
    return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                                  [](const LogLine& l) { return l.level == LogLevel::Warning; }));
}

TEST(LanguageFile, EveryShippedLanguageHasEveryLineWrittenWell) {
    for (const LanguageInfo& language : LanguageCatalogue::all()) {
        SCOPED_TRACE(language.code);
        test::SceneHarness harness;
        ResourceStore resources{test::assetsDir(), harness.log()};
        Settings settings;
        // The setting picks the language for this launch, so each table is tested without a stored
        // choice or a locale.
        settings.set(LanguageManager::kSettingPath, language.code);
        harness.engine().provide(resources);
        harness.engine().provide(settings);
        harness.load();
        const auto english = resources.text("Languages/en");
        const auto text = resources.text("Languages/" + language.code);
        ASSERT_TRUE(english && text);
        EXPECT_EQ(text->find('\r'), std::string::npos);
        // An equal number of lines keeps the numbering in step with English, and the comparison
        // line by line further down relies on it.
        EXPECT_EQ(LanguageManager::split(*text).size(), LanguageManager::split(*english).size());
        EXPECT_EQ(LanguageManager::currentLanguage(harness.scene()), language.code);
        // Counted after the manager has been asked for its language, so that warnings from loading
        // the table are in the log.
        EXPECT_EQ(warnings(harness.log()), 0u);  // no line fell back to English
        const auto lines = LanguageManager::split(*text);
        for (int i = 17; i <= 20; ++i)
            EXPECT_LE(letters(lines[static_cast<std::size_t>(i)]), 16u) << "short taunt " << i;
        if (language.code != "en") {
            // A few words are the same in both ("OK", "Blobs", "Menu"); a line in ten would be a table
            // left half done.
            std::size_t same = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) same += lines[i] == LanguageManager::split(*english)[i];
            // Multiplying avoids rounding in the division: with 56 lines, 5 equal lines pass (50 <
            // 56) and 6 fail (60).
            EXPECT_LT(same * 10, lines.size()) << same << " lines left in English";
        }
    }
}

// An English table and a German one with damaged lines: each bad line shows English and says why.
struct FallbackFixture : ::testing::Test {
    test::SceneHarness harness;
    ResourceStore resources{"/nonexistent", harness.log()};
    Settings settings;

    // The German table is left to each test, which must add it before its first get(), as that
    // call loads both tables.
    void SetUp() override {
        resources.addText("Languages/en", "zero\nYou need ££ coins.\nOnly %_%/nBest: %&%\nClose\nPause\nBoing!");
        settings.set(LanguageManager::kSettingPath, "de");
        harness.engine().provide(resources);
        harness.engine().provide(settings);
        harness.load();
    }
    std::string get(int i) { return LanguageManager::getStringInLanguage(harness.scene(), i); }
};

TEST_F(FallbackFixture, EachDamagedLineFallsBackToEnglishWithAWarning) {
    // String 0 is the German word for zero and is valid. String 1 lacks the placeholder ££, string
    // 3 is empty, string 4 holds a byte that is not UTF-8, and the table ends before string 5.
    resources.addText("Languages/de",
                      "null\nDu brauchst Münzen.\nNur %_%/nRekord: %&%\n\nPa\xFC"
                      "se");
    const std::string shown[] = {"null", "You need ££ coins.", "Nur %_%\nRekord: %&%", "Close", "Pause", "Boing!"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(get(i), shown[i]) << i;
    EXPECT_TRUE(harness.log().contains("Language: de string 1 falls back to English (placeholder ££ missing)"));
    EXPECT_TRUE(harness.log().contains("Language: de string 3 falls back to English (empty)"));
    EXPECT_TRUE(harness.log().contains("Language: de string 4 falls back to English (not UTF-8)"));
    EXPECT_TRUE(harness.log().contains("Language: de string 5 falls back to English (missing)"));
    // Six strings were requested and four of them are damaged. Strings 0 and 2 are used as they
    // stand and add no warning.
    EXPECT_EQ(warnings(harness.log()), 4u);  // once each, at the load, not at every request
    EXPECT_TRUE(harness.log().contains("Language: 1"));
}

TEST_F(FallbackFixture, LinesBeyondTheEnglishTableAreLeftOut) {
    // English ends at string 5, so "Extra" is string 6 and the final line feed makes an empty
    // string 7. Only the first of these is worth a warning.
    resources.addText("Languages/de", "null\nDu brauchst ££.\nNur %_%/nRekord: %&%\nSchließen\nPause\nBoing!\nExtra\n");
    EXPECT_EQ(get(3), "Schließen");
    EXPECT_TRUE(harness.log().contains("Language: de string 6 has no English line, left out"));
    // Counted before string 6 is requested, because that request logs a line of its own.
    EXPECT_EQ(warnings(harness.log()), 1u);  // the empty line after the last line feed says nothing
    EXPECT_EQ(get(6), "");
    EXPECT_TRUE(harness.log().contains("Language: no string 6"));
}

// Which language a launch speaks: the setting, the stored choice, the locale of a first launch.
TEST(LanguageChoice, SettingThenStoredChoiceThenTheLocaleOfTheFirstLaunch) {
    struct Case {
        const char* what;
        std::string setting, stored, locale;
        std::vector<std::string> tables;  // besides English
        std::string chosen, storedAfter, warning;
    };
    // A source is passed over when its language has no table, and the next one is tried: setting,
    // stored choice, locale, then English. A setting or stored code passed over this way gives a
    // warning; a locale does not. The setting is never stored: on a first launch with "it" set and
    // a German locale, the game speaks Italian but stores "de".
    const Case cases[] = {
        {"first launch in a German locale", "", "", "de_DE.UTF-8", {"de", "fr"}, "de", "de", ""},
        {"first launch in a locale the game lacks", "", "", "nl_NL.UTF-8", {"de"}, "en", "en", ""},
        {"first launch without a locale", "", "", "", {"de"}, "en", "en", ""},
        {"the locale's language has no table", "", "", "fr_FR.UTF-8", {"de"}, "en", "en", ""},
        {"the stored choice wins over the locale", "", "fr", "de_DE.UTF-8", {"de", "fr"}, "fr", "fr", ""},
        {"a stored code the game does not know",
         "",
         "xx",
         "de_DE.UTF-8",
         {"de"},
         "de",
         "de",
         "Language: no table for the stored language xx"},
        {"a stored language whose table is gone",
         "",
         "pt",
         "",
         {"de"},
         "en",
         "en",
         "Language: no table for the stored language pt"},
        {"the setting wins, for this launch only", "it", "fr", "de_DE.UTF-8", {"de", "fr", "it"}, "it", "fr", ""},
        {"the setting on a first launch", "it", "", "de_DE.UTF-8", {"de", "it"}, "it", "de", ""},
        {"a setting without a table",
         "xx",
         "fr",
         "",
         {"fr"},
         "fr",
         "fr",
         "Language: no table for the setting language=xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::SceneHarness harness;
        ResourceStore resources{"/nonexistent", harness.log()};
        resources.addText("Languages/en", "word en\n");
        for (const std::string& code : c.tables) resources.addText("Languages/" + code, "word " + code + "\n");
        auto profile = ProfileStore::open("", harness.log());
        // An empty entry means a profile without the key, which is what makes the case a first
        // launch.
        if (!c.stored.empty()) profile->setString(LanguageManager::kProfileKey, c.stored);
        Settings settings;
        if (!c.setting.empty()) settings.set(LanguageManager::kSettingPath, c.setting);
        LanguageTable shared;
        // The locale is handed in through the table object, so the result does not depend on the
        // machine running the test. It has to be set before the first request for a string.
        shared.systemLocale = c.locale;
        harness.engine().provide(resources);
        harness.engine().provide(*profile);
        harness.engine().provide(settings);
        harness.engine().provide(shared);
        harness.load();
        EXPECT_EQ(LanguageManager::getStringInLanguage(harness.scene(), 0), "word " + c.chosen);
        EXPECT_EQ(LanguageManager::currentLanguage(harness.scene()), c.chosen);
        // The default "absent" differs from each expected code, so a choice that was never stored
        // cannot pass unnoticed.
        EXPECT_EQ(profile->getString(LanguageManager::kProfileKey, "absent"), c.storedAfter);
        EXPECT_TRUE(harness.log().contains("Language: " + std::to_string(LanguageCatalogue::indexOf(c.chosen))));
        // The exact count also catches a second, unexpected warning, which looking for the
        // expected text would miss.
        EXPECT_EQ(warnings(harness.log()), c.warning.empty() ? 0u : 1u);
        if (!c.warning.empty()) {
            EXPECT_TRUE(harness.log().contains(c.warning));
        }
    }
}

// English, German and French, a profile, and a scene with two labels of string 1, one of them hidden.
struct SwitchFixture : ::testing::Test {
    test::SceneHarness harness;
    ResourceStore resources{"/nonexistent", harness.log()};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", harness.log());
    LanguageTable shared;
    Text* labels[2] = {};

    void SetUp() override {
        resources.addText("Languages/en", "Pause\nClose\n");
        resources.addText("Languages/de", "Pause\nSchließen\n");
        resources.addText("Languages/fr", "Pause\nFermer\n");
        harness.engine().provide(resources);
        harness.engine().provide(*profile);
        harness.engine().provide(shared);
        harness.load([this](Scene& s) {
            for (int k = 0; k < 2; ++k) {
                SceneObject& o = s.createObject("label" + std::to_string(k));
                labels[k] = &o.addComponent<Text>();
                o.addComponent<Language>().i = 1;
            }
        });
        // Both labels get a frame while active, and only then is the second one hidden, so a
        // switch has to reach a label that was in use before.
        harness.step();
        labels[1]->object().setActive(false);
    }
    std::string get(int i) { return LanguageManager::getStringInLanguage(harness.scene(), i); }
};

TEST_F(SwitchFixture, SetLanguageAppliesAtOnceAndIsStored) {
    ASSERT_EQ(labels[0]->text, "Close");
    ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), "fr"));
    EXPECT_EQ(get(1), "Fermer");
    EXPECT_EQ(labels[0]->text, "Fermer");
    EXPECT_EQ(labels[1]->text, "Fermer");  // hidden labels too, for when they show again
    EXPECT_EQ(profile->getString(LanguageManager::kProfileKey, ""), "fr");
    EXPECT_EQ(LanguageManager::currentLanguage(harness.scene()), "fr");
    EXPECT_TRUE(harness.log().contains("Language: 2"));
    // The new scene has no labels, so from here on only the manager's answers are checked. The
    // switch after it goes through the engine instead of a scene.
    harness.load({}, "next");  // the choice lasts across scenes
    EXPECT_EQ(get(1), "Fermer");
    ASSERT_TRUE(LanguageManager::setLanguage(harness.engine(), "de"));
    EXPECT_EQ(get(1), "Schließen");
}

TEST_F(SwitchFixture, AnUnknownLanguageChangesNothing) {
    // "xx" is in no list, "it" is a listed language without a table here, and "DE" differs from
    // "de" by case alone. A refused code must leave both the strings and the stored choice as they
    // were.
    for (const char* code : {"xx", "it", "", "DE"}) {
        EXPECT_FALSE(LanguageManager::setLanguage(harness.scene(), code)) << code;
        EXPECT_TRUE(harness.log().contains(std::string("Language: no table for ") + code)) << code;
    }
    EXPECT_EQ(get(1), "Close");
    EXPECT_EQ(profile->getString(LanguageManager::kProfileKey, ""), "en");  // the first launch's choice
}

TEST_F(SwitchFixture, ReloadingKeepsTheLanguageInUse) {
    ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), "de"));
    // Adding a text under a name already in use replaces it, but the loaded strings stay as they
    // are until loadLanguages reads the table again. German must remain selected and not drop back
    // to English.
    resources.addText("Languages/de", "Pause\nZumachen\n");
    LanguageManager::loadLanguages(harness.scene());
    EXPECT_EQ(get(1), "Zumachen");
}

TEST_F(SwitchFixture, AvailableLanguagesAreThoseWithATable) {
    // The result follows the catalogue's order and leaves out languages without a table. Once the
    // shipped resources take the place of the fixture's, the same call has to give the full
    // catalogue.
    const std::vector<LanguageInfo> expected = {{"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}};
    EXPECT_EQ(LanguageManager::availableLanguages(harness.engine()), expected);
    ResourceStore shipped{test::assetsDir(), harness.log()};
    harness.engine().provide(shipped);
    EXPECT_EQ(LanguageManager::availableLanguages(harness.engine()), LanguageCatalogue::all());
}

}  // namespace
}  // namespace gloom

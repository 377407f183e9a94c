/*
 * Checks how texts get their words from the shipped tables and follow a change of language. A
 * table is a text with one line per string, and a Word's number is the index of its line, which
 * ties the enum, the achievements and each language's table together. Words::show binds a label to
 * a line, Words::showPlain gives it a fixed value instead, and LanguageManager::setLanguage
 * rewrites the bound ones. The last two tests check that the tables are complete and what is shown
 * when a line is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Achievements.h"
#include "frontend/LanguageManager.h"
#include "frontend/Words.h"
#include "platform/render/TextMesh.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Text.h"
#include "support/SceneHarness.h"
#include "support/TestAssets.h"

namespace gloom {
namespace {

// The shipped word tables, a profile, and a scene with an interface label and a world text.
struct WordsFixture : ::testing::Test {
    test::SceneHarness harness;
    ResourceStore resources{"/nonexistent", harness.log()};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", harness.log());
    LanguageTable shared;
    // This and the next pointer refer to objects in the scene that SetUp loads. A test that loads
    // another scene has to take its texts from that one.
    Text* label = nullptr;
    TextMesh* mark = nullptr;

    // The tables, the profile and the shared language table are provided before the scene is
    // loaded, so its components can find them from the start.
    void SetUp() override {
        test::addWordTables(resources);
        harness.engine().provide(resources);
        harness.engine().provide(*profile);
        harness.engine().provide(shared);
        harness.load([this](Scene& s) {
            label = &s.createObject("label").addComponent<Text>();
            mark = &s.createObject("mark").addComponent<TextMesh>();
        });
    }
    // Splits the stored text without any fallback to English, so gaps in a translation stay
    // visible here. An absent table counts as empty text.
    std::vector<std::string> table(const std::string& code) {
        return LanguageManager::split(resources.text("Languages/" + code).value_or(""));
    }
};

TEST_F(WordsFixture, AShownWordFollowsTheLanguageUntilAValueTakesItsPlace) {
    Words::show(*label, Word::Play);
    Words::show(mark->object(), Word::BestMark);
    EXPECT_EQ(label->text, "PLAY");  // at once, before the label starts
    EXPECT_EQ(mark->text, "BEST");
    harness.step();
    ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), "de"));
    EXPECT_EQ(label->text, "SPIELEN");
    EXPECT_EQ(mark->text, "REKORD");

    // From here the label holds a value and the next language change must leave it alone, while
    // the world text beside it still changes.
    Words::showPlain(*label, "250");  // a price now
    ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), "fr"));
    EXPECT_EQ(label->text, "250");
    EXPECT_EQ(mark->text, "RECORD");
    harness.load({}, "again");  // a label that starts with a value keeps it too
    Text& price = harness.scene().createObject("price").addComponent<Text>();
    Words::show(price, Word::Free);
    // The value replaces the word before the first frame, so the label's start in the step below
    // must not bring the word back.
    Words::showPlain(price, "300");
    harness.step();
    EXPECT_EQ(price.text, "300");

    Words::show(price, Word::Owned);  // and follows again once it shows words
    // The language is still the French chosen before the new scene was loaded, so it outlives a
    // change of scene.
    EXPECT_EQ(price.text, "ACQUIS");
    ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), "it"));
    EXPECT_EQ(price.text, "TUO");
}

TEST_F(WordsFixture, AValueGoesWhereTheLineSaysInEveryLanguage) {
    struct Case {
        const char* code;
        Word word;
        const char* value;
        const char* shown;
    };
    // The value lands where the line has its ££: at the front in "12 Truhen", at the end in "Dica
    // 1" and in the middle of the Spanish line.
    const Case cases[] = {
        {"en", Word::ChestCount, "12", "12 chests"},
        {"de", Word::ChestCount, "12", "12 Truhen"},
        {"es", Word::QuestDone, "Salto", "¡Salto completada!"},
        {"fr", Word::QuestsOpen, "3", "3 à faire"},
        {"it", Word::Tip, "2.1", "Consiglio 2.1"},
        {"pt", Word::Tip, "1", "Dica 1"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), c.code));
        EXPECT_EQ(Words::with(harness.scene(), c.word, c.value), c.shown) << c.code;
    }
}

TEST_F(WordsFixture, EveryWordAndEveryAchievementHasItsLineInEveryTable) {
    const std::vector<std::string> english = table("en");
    // Unlocked is taken as the last Word, so a Word added after it would not be checked by this
    // loop, and its line could collide with those of the achievements below.
    for (int i = 0; i <= static_cast<int>(Word::Unlocked); ++i) {
        EXPECT_FALSE(english[static_cast<std::size_t>(i)].empty()) << "line " << i;
    }
    // These words are shown with a value, and a line without ££ would have no place for it.
    for (Word formatted : {Word::ChestCount, Word::QuestsOpen, Word::QuestDone, Word::Tip}) {
        EXPECT_NE(english[static_cast<std::size_t>(formatted)].find("££"), std::string::npos)
            << static_cast<int>(formatted);
    }
    // The achievements' lines say what their English names say, and come after every Word.
    for (const AchievementRule& rule : Achievements::all()) {
        EXPECT_GT(rule.titleLine, static_cast<int>(Word::Unlocked)) << rule.name;
        EXPECT_EQ(english[static_cast<std::size_t>(rule.titleLine)], rule.title);
        EXPECT_EQ(english[static_cast<std::size_t>(rule.descriptionLine)], rule.description);
    }
    for (const LanguageInfo& language : LanguageCatalogue::all()) {
        ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), language.code));
        const std::vector<std::string> lines = table(language.code);
        // Equal length alone would not reveal an empty line or a lost placeholder. The check of
        // the log after the loop does that, since setting a language logs a warning for each line
        // that falls back.
        EXPECT_EQ(lines.size(), english.size()) << language.code;
    }
    EXPECT_FALSE(harness.log().contains("falls back to English"));
}

TEST_F(WordsFixture, ALineMissingFromATranslationShowsInEnglishWithAWarning) {
    std::vector<std::string> german = table("de");
    const auto last = static_cast<std::size_t>(Achievements::all().back().descriptionLine);
    // Keeping `last` lines leaves the indexes 0 to last - 1, so the line at `last` is the first
    // one missing.
    german.resize(last);                                   // the table ends before its last line
    german[static_cast<std::size_t>(Word::Play)].clear();  // and one of its words is empty
    std::string text;
    for (const std::string& line : german) text += (text.empty() ? "" : "\n") + line;
    // Stored under the name of the shipped German table, so it takes that table's place. This must
    // come before setLanguage, which is when the lines are read and the warnings logged.
    resources.addText("Languages/de", text);
    Words::show(*label, Word::Play);
    ASSERT_TRUE(LanguageManager::setLanguage(harness.scene(), "de"));
    EXPECT_EQ(label->text, "PLAY");
    // Asked for by its number because achievement lines have no Word. The answer must be the
    // English description.
    EXPECT_EQ(LanguageManager::getStringInLanguage(harness.scene(), static_cast<int>(last)),
              Achievements::all().back().description);
    EXPECT_TRUE(harness.log().contains("Language: de string " + std::to_string(static_cast<int>(Word::Play)) +
                                       " falls back to English (empty)"));
    EXPECT_TRUE(
        harness.log().contains("Language: de string " + std::to_string(last) + " falls back to English (missing)"));
    EXPECT_EQ(Words::of(harness.scene(), Word::Quests), "Aufgaben");  // the rest stays German
}

}  // namespace
}  // namespace gloom

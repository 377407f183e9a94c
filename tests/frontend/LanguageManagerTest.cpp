#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "frontend/LanguageManager.h"
#include "platform/services/ResourceStore.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

struct LanguageFixture : ::testing::Test {
    test::SceneHarness harness;
    ResourceStore resources{"/nonexistent", harness.log()};

    void SetUp() override {
        harness.engine().provide(resources);
        harness.load();
    }
    void useTable(std::string text) { resources.addText("Languages", std::move(text)); }
    std::string get(int i) { return LanguageManager::getStringInLanguage(harness.scene(), i); }
};

TEST(LanguageSplit, KeepsEveryLineUntrimmed) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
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
    useTable("zero\nHello/nWorld\n\nthree/n/n\n");
    EXPECT_EQ(get(0), "zero");
    EXPECT_EQ(get(1), "Hello\nWorld");
    EXPECT_EQ(get(2), "");
    EXPECT_EQ(get(3), "three\n\n");
    EXPECT_EQ(get(4), "");  // the trailing line feed
    EXPECT_TRUE(harness.log().contains("Language: 0"));
}

TEST_F(LanguageFixture, LoadsOncePerLaunchAcrossScenes) {
    LanguageTable shared;
    harness.engine().provide(shared);
    useTable("first\nsecond");
    EXPECT_EQ(get(1), "second");
    resources.addText("Languages", "changed\nlater");
    harness.load({}, "other");
    EXPECT_EQ(get(1), "second");  // kept from the first load
    EXPECT_EQ(std::count_if(harness.log().lines().begin(), harness.log().lines().end(),
                            [](const LogLine& l) { return l.text == "Language: 0"; }),
              1);
    LanguageManager::loadLanguages(harness.scene());  // an explicit load replaces the table
    EXPECT_EQ(get(1), "later");
}

TEST_F(LanguageFixture, ADamagedTableIsHandedOutAsUtf8) {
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
    EXPECT_TRUE(harness.log().contains("Language: the text resource \"Languages\" is missing"));
}

TEST(LanguageFile, ShippedTableHoldsEveryNumberTheGameUses) {
    const char* assets = std::getenv("GLOOMHOP_ASSETS");
    ASSERT_NE(assets, nullptr);
    test::SceneHarness harness;
    ResourceStore resources{assets, harness.log()};
    harness.engine().provide(resources);
    harness.load();
    const auto text = resources.text("Languages");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\r'), std::string::npos);
    const auto lines = LanguageManager::split(*text);
    ASSERT_GE(lines.size(), 56u);
    for (int i : {0, 1, 2, 3, 4, 8, 9, 13, 17, 18, 19, 20, 24, 25, 26, 27, 46, 47, 48, 49})
        EXPECT_FALSE(lines[static_cast<std::size_t>(i)].empty()) << i;
    EXPECT_NE(lines[3].find("££"), std::string::npos);
    for (int i : {25, 26, 27}) {
        EXPECT_NE(lines[static_cast<std::size_t>(i)].find("%_%"), std::string::npos) << i;
        EXPECT_NE(lines[static_cast<std::size_t>(i)].find("%&%"), std::string::npos) << i;
    }
    for (int i = 17; i <= 20; ++i) EXPECT_LE(lines[static_cast<std::size_t>(i)].size(), 16u) << "short taunt " << i;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(lines[static_cast<std::size_t>(LanguageManager::kFirstHint + i)].empty()) << "hint " << i;
}

}  // namespace
}  // namespace gloom

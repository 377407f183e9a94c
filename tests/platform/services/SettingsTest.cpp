/*
 * Checks settings held as a JSON object and read by dotted paths. Loading turns a file into
 * settings, or into an empty object plus one warning; set() then changes single values from text,
 * as a command line would give them. The typed getters fall back to the caller's default when a
 * path is missing or its value does not fit the type. The first test reads the game's real
 * settings file, so editing that file can break it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/TempFolder.h"

namespace gloom {
namespace {

// The environment variable wins whenever it is set, even to an empty value; the fallback serves
// only when it is absent.
std::string assetsFolder() {
    const char* env = std::getenv("GLOOMHOP_ASSETS");
    return env ? env : GLOOMHOP_ASSETS_FALLBACK;
}

TEST(SettingsTest, TheGamesSettingsFileHoldsHostsPathsIdsAndCodeWords) {
    Log log;
    const Settings settings = Settings::load(assetsFolder() + "/settings.json", log);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(settings.getString("questsPath", ""), "/kwj/quests.json");
    EXPECT_EQ(settings.getString("ratingPath", ""), "/quillbay/php/common.php");
    EXPECT_EQ(settings.getString("webHost", ""), "http://127.0.0.1:8765");
    EXPECT_EQ(settings.getInt("http.timeoutSeconds", 0), 10);
    for (const char* word : {"coins", "environments", "multiplayerOn", "multiplayerOff"})
        EXPECT_NE(settings.getString(std::string("codeWords.") + word, ""), "") << word;
    for (const char* id :
         {"leaderboard_up", "achievement_a_chest_of_50_coins", "achievement_a_coffer_of_150_coins",
          "achievement_a_container_of_350_coins", "achievement_some_keys_for_some_chests",
          "achievement_30_pirates_chests", "achievement_collect_50_explosions", "achievement_collect_150_explosions",
          "achievement_collect_350_explosions", "achievement_ghosts_are_your_worst_nightmare", "event_reach_15km"})
        EXPECT_NE(settings.getString(std::string("gpgs.") + id, ""), "") << id;
}

TEST(SettingsTest, MissingOrBadFileGivesEmptySettingsAndAWarning) {
    test::TempFolder folder;
    std::ofstream(folder.file("bad.json")) << "{ \"webHost\": ";
    // This is valid JSON, but its root is no object, so it must be refused just like the truncated
    // file above.
    std::ofstream(folder.file("array.json")) << "[1, 2]";
    for (const std::string name : {"missing.json", "bad.json", "array.json"}) {
        Log log;
        const Settings settings = Settings::load(folder.file(name), log);
        EXPECT_TRUE(settings.root().is_object() && settings.root().empty()) << name;
        // Exactly one warning, and it must name the full path so that the bad file can be found.
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(log.lines()[0].text.find(folder.file(name)), std::string::npos);
    }
}

TEST(SettingsTest, CommandLineValuesAreJsonWhenTheyParseAndTextOtherwise) {
    Settings settings(nlohmann::json::parse(R"({"http": {"timeoutSeconds": 10}, "webHost": "http://a", "n": 5})"));
    struct Case {
        std::string path;
        std::string value;
        nlohmann::json expected;
    };
    const std::vector<Case> cases = {
        {"http.timeoutSeconds", "3", 3},
        {"webHost", "http://127.0.0.1:9000", "http://127.0.0.1:9000"},
        {"flags.online", "true", true},
        {"quoted", "\"true\"", "true"},
        {"words", "plok tundrabe", "plok tundrabe"},
        {"gpgs", R"({"leaderboard_up": "x"})", nlohmann::json{{"leaderboard_up", "x"}}},
        {"n.deeper", "1", 1},  // a number on the way becomes an object
        {"empty", "", ""},
    };
    // The cases share one settings object and run in order, so each starts from what the earlier
    // ones left.
    for (const Case& c : cases) {
        EXPECT_TRUE(settings.set(c.path, c.value)) << c.path;
        ASSERT_NE(settings.find(c.path), nullptr) << c.path;
        EXPECT_EQ(*settings.find(c.path), c.expected) << c.path;
    }
    EXPECT_EQ(settings.getInt("http.timeoutSeconds", 0), 3);
    EXPECT_TRUE(settings.getBool("flags.online", false));
    // Each dot must separate two non-empty names, so a..b fails on its empty middle part.
    for (const std::string bad : {"", ".", "a..b", "a.", ".a"}) EXPECT_FALSE(settings.set(bad, "1")) << bad;
}

TEST(SettingsTest, ValuesOfAnotherTypeReadAsTheDefault) {
    const Settings settings(nlohmann::json::parse(
        R"({"i": 7, "d": 2.5, "s": "text", "b": true, "big": 5000000000, "neg": -3, "o": {"x": 1}})"));
    EXPECT_EQ(settings.getInt("i", 0), 7);
    EXPECT_EQ(settings.getInt("neg", 0), -3);
    // The value 2.5 is not cut down to 2. Likewise 5000000000 is above the int limit of 2147483647
    // and gives the default, not a wrapped number.
    EXPECT_EQ(settings.getInt("d", 1), 1);
    EXPECT_EQ(settings.getInt("big", 1), 1);
    EXPECT_EQ(settings.getInt("s", 1), 1);
    // Widening is the one conversion accepted: an int reads as a double, but a bool does not read
    // as a number, nor a number as a bool.
    EXPECT_EQ(settings.getDouble("i", 0), 7.0);
    EXPECT_EQ(settings.getDouble("d", 0), 2.5);
    EXPECT_EQ(settings.getDouble("b", 1.5), 1.5);
    EXPECT_EQ(settings.getString("i", "dflt"), "dflt");
    EXPECT_EQ(settings.getString("s", ""), "text");
    EXPECT_EQ(settings.getBool("i", false), false);
    EXPECT_EQ(settings.getBool("b", false), true);
    EXPECT_EQ(settings.getInt("o.x", 0), 1);
    // The path goes on below the number 7, which has no members, so it counts as missing.
    EXPECT_EQ(settings.getInt("i.x", 4), 4);
    EXPECT_EQ(settings.getInt("missing.path", 4), 4);
}

}  // namespace
}  // namespace gloom

/*
 * Loads quest files through QuestFeed::load and checks the number of quests, the text to be served
 * and the exact message of the exception for each kind of bad content.
 */
#include "server/QuestFeed.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/TempFolder.h"
#include "server/ServerUnderTest.h"

namespace gloom::test {
namespace {

TEST(QuestFeedTest, TheBundledQuestFileLoads) {
    const server::QuestFeed feed = server::QuestFeed::load(assetsFolder() + "/Quests.json");
    EXPECT_EQ(feed.quests(), 20u);
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(feed.body().rfind("{\"kiva\":[", 0), 0u);
}

TEST(QuestFeedTest, AFileThatDoesNotParseSaysWhy) {
    TempFolder folder;
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{\"kiva\": [", "is not JSON"},
        {"", "is not JSON"},
        {"[]", "has no quest list (\"kiva\")"},
        {"{\"quests\": []}", "has no quest list (\"kiva\")"},
        {"{\"kiva\": {}}", "has no quest list (\"kiva\")"},
        {"{\"kiva\": [1]}", "holds an entry that is not a quest"},
        {"{\"kiva\": [{\"title\": \"t\"}]}", "holds an entry that is not a quest"},
        {"{\"kiva\": [{\"title\": 5, \"obj\": 1}]}", "holds an entry that is not a quest"},
    };
    for (const auto& c : cases) {
        const std::string file = folder.file("quests.json");
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before load reads it; each case overwrites the file of the one before.
        std::ofstream(file) << c.text;
        try {
            server::QuestFeed::load(file);
            ADD_FAILURE() << "loaded " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "the quest file " + file + " " + c.reason) << c.text;
        }
    }
    EXPECT_THROW(server::QuestFeed::load(folder.file("missing.json")), std::runtime_error);
    std::ofstream(folder.file("empty.json")) << "{\"kiva\": []}";
    // A list without entries is valid, whereas a missing list is an error.
    EXPECT_EQ(server::QuestFeed::load(folder.file("empty.json")).quests(), 0u);
}

}  // namespace
}  // namespace gloom::test

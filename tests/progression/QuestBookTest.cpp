/*
 * Tests how a player's quest book is merged with a downloaded one, and how it is first loaded from
 * the game's own. Merging works on plain values, while loading works on a profile whose stored
 * text is compared before and after. A stored book that can be read wins over the game's, and one
 * that can't be read is refused without being overwritten.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "progression/QuestBook.h"
#include "progression/Quests.h"

namespace gloom {
namespace {

// Two quests made here differ only in title and completion, so any other difference has to be set
// by hand.
Quest quest(const std::string& title, bool completed = false) {
    return {title, "Climb", 5, 0, 0, 1, completed};
}

TEST(QuestBookMerge, NewQuestsAreAddedOpenAndStoredOnesKeepTheirCompletion) {
    Quest other = quest("A");
    other.quantity = 6;  // another reward: another quest
    // Matching goes copy by copy: with two stored A and three downloaded, two are matched and one
    // is added, and the completed copy stays completed.
    struct Case {
        const char* name;
        std::vector<Quest> stored, downloaded, merged;
    } cases[] = {
        {"nothing new", {quest("A", true), quest("B")}, {quest("B"), quest("A")}, {quest("A", true), quest("B")}},
        {"new ones at the end, in the file's order",
         {quest("A")},
         {quest("C"), quest("A"), quest("B")},
         {quest("A"), quest("C"), quest("B")}},
        {"the file's completed flag is not the player's", {}, {quest("A", true)}, {quest("A")}},
        {"a duplicate counts", {quest("A", true), quest("A")}, {quest("A"), quest("A"), quest("A")},
         {quest("A", true), quest("A"), quest("A")}},
        {"every field but the completion tells quests apart", {quest("A")}, {other}, {quest("A"), other}},
        {"a quest the file no longer has stays", {quest("A"), quest("Old", true)}, {quest("A")},
         {quest("A"), quest("Old", true)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuestBook::merged(Quests{c.stored}, Quests{c.downloaded}).kiva, c.merged);
    }
}

struct QuestBookFixture : ::testing::Test {
    Log log;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", log);
    const std::string game = Quests{{quest("Game")}}.toJson();
};

TEST_F(QuestBookFixture, AProfileWithoutABookGetsTheGamesOnce) {
    for (const char* stored : {"absent", ""}) {
        SCOPED_TRACE(stored);
        // The word absent only marks the pass that leaves the key unset; the second pass
        // overwrites the book stored by the first with an empty text.
        if (std::string(stored) != "absent") profile->setString("Quests", stored);
        const auto book = QuestBook::load(*profile, game);
        ASSERT_TRUE(book);
        EXPECT_EQ(book->kiva, std::vector<Quest>{quest("Game")});
        EXPECT_EQ(profile->getString("Quests", ""), game);
    }
    // A stored book is the book, whatever the game's says.
    profile->setString("Quests", Quests{{quest("Mine", true)}}.toJson());
    EXPECT_EQ(QuestBook::load(*profile, game)->kiva, std::vector<Quest>{quest("Mine", true)});
}

TEST_F(QuestBookFixture, WithoutAGameBookNothingIsStoredAndADamagedBookIsLeftAlone) {
    for (const char* bundled : {"", "not a book"}) {
        const auto book = QuestBook::load(*profile, bundled);
        ASSERT_TRUE(book);
        EXPECT_TRUE(book->kiva.empty());
        // An unusable game book still gives an empty book, but the key stays unset, so a later
        // load with a good one can fill it.
        EXPECT_FALSE(profile->contains("Quests"));
    }
    profile->setString("Quests", "{'kiva':[{'title':");
    // No value means damaged, unlike the empty book above. A download is refused too, so the old
    // text survives unchanged.
    EXPECT_FALSE(QuestBook::load(*profile, game));
    EXPECT_FALSE(QuestBook::applyDownloaded(*profile, game, Quests{{quest("New")}}.toJson(), log));
    EXPECT_EQ(profile->getString("Quests", ""), "{'kiva':[{'title':");
}

}  // namespace
}  // namespace gloom

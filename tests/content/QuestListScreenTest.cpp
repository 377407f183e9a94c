/*
 * Checks the quest book shipped with the game and its two users: the scrolling list screen and the
 * component that pays quests during a run. The book is JSON text that Quests::parse turns into
 * entries; the profile keeps its own copy under "Quests", where completed quests are marked. When
 * the profile has no copy, both users start from the shipped book. Most expected values are
 * computed from the parsed book, so its contents can change without editing the tests, as long as
 * the limits asserted here still hold.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/screens/QuestContent.h"
#include "content/screens/QuestListScreen.h"
#include "core/Balances.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "progression/ExtraQuestCounter.h"
#include "progression/QuestItemManager.h"
#include "progression/QuestListManager.h"
#include "progression/Quests.h"
#include "progression/QuestsManager.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

// Without the environment variable the path is relative, so the tests then have to run from the
// folder that contains assets.
std::string assetsDir() {
    const char* dir = std::getenv("GLOOMHOP_ASSETS");
    return dir ? dir : "assets";
}

// The harness is declared first because the profile and the resources take its log when they are
// constructed, and members are built in order of declaration.
struct QuestContentFixture : ::testing::Test {
    test::SceneHarness harness;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", harness.log());
    ResourceStore resources{assetsDir(), harness.log()};

    // Runs before each test loads its scene, so components find both services when they start.
    void SetUp() override {
        harness.engine().provide(*profile);
        harness.engine().provide(resources);
    }
    std::string gameBook() { return resources.text("Quests").value_or(""); }
};

TEST_F(QuestContentFixture, TheGameBookIsAClimbOfGrowingHeightsAndRewards) {
    const auto book = Quests::parse(gameBook());
    ASSERT_TRUE(book);
    ASSERT_GE(book->kiva.size(), 15u);
    float last = 0;
    int lastCoins = 0;
    // Heights must rise strictly, starting above 0, so no two quests share one. Coin rewards are
    // compared only with the previous coin reward: a quest paying 2 hearts may stand between ones
    // paying 50 and 60 coins.
    for (const Quest& q : book->kiva) {
        SCOPED_TRACE(q.title);
        EXPECT_EQ(q.typeObj, 0);
        EXPECT_FALSE(q.completed);
        EXPECT_GT(q.obj, last);
        EXPECT_GE(q.type, 0);
        EXPECT_LE(q.type, 2);  // an icon for each
        EXPECT_GT(q.quantity, 0);
        if (q.type == 0) {
            EXPECT_GT(q.quantity, lastCoins);
            lastCoins = q.quantity;
        }
        last = q.obj;
    }
}

TEST_F(QuestContentFixture, TheScreenIsBuiltHiddenAndListsTheGameBookWhenShown) {
    SceneObject* screen = nullptr;
    harness.load([&](Scene& s) { screen = &addQuestListScreen(s); });
    harness.step(kFrame, 2);
    EXPECT_FALSE(screen->activeSelf());
    // After two steps the key is still missing, so a hidden screen writes nothing to the profile.
    // The book is stored only once the screen is shown.
    EXPECT_EQ(profile->getString("Quests", "absent"), "absent");

    screen->setActive(true);
    harness.step(kFrame);
    EXPECT_EQ(profile->getString("Quests", ""), gameBook());
    const auto book = Quests::parse(gameBook());
    auto* manager = screen->getComponent<QuestListManager>();
    ASSERT_TRUE(manager && manager->list);
    // The rows of the quests in view, from the first one; the list is as tall as the whole book.
    const auto& rows = manager->list->transform().children();
    // The view holds about six rows, so a book of at least eight quests is needed for the list to
    // be longer than what is on show.
    ASSERT_GE(book->kiva.size(), 8u);
    ASSERT_GE(rows.size(), 6u);
    ASSERT_LE(rows.size(), book->kiva.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k]->object().getComponent<QuestItemManager>()->title->text, book->kiva[k].title);
    }
    EXPECT_EQ(manager->incompletedQuests->text, std::to_string(book->kiva.size()) + " incomplete");
    // The height covers the whole book although only some rows exist; otherwise scrolling would
    // stop at the last row built.
    EXPECT_EQ(manager->list->height(), manager->height(static_cast<int>(book->kiva.size())));

    SceneObject* close = screen->findChild("close");
    ASSERT_TRUE(close);
    close->getComponent<Button>()->onClick.invoke();
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(QuestContentFixture, ARunAboveTheFirstQuestsPaysThemOneAFrameAndShowsTheMessage) {
    profile->setString("Quests", gameBook());
    SceneObject* player = nullptr;
    harness.load([&](Scene& s) {
        player = &s.createObject("Player");
        player->transform().setPosition({0, 150, 0});  // 1.5 km
        addQuestsToRun(s, *player);
    });
    auto* quests = player->getComponent<QuestsManager>();
    ASSERT_TRUE(quests && quests->questCounter);
    // One step pays one quest, so the message is still that of the first quest although the player
    // is already above several.
    harness.step(kFrame);
    EXPECT_EQ(quests->questCounter->txt->text, "First Hop completed!");
    EXPECT_TRUE(quests->questCounter->open());
    // Ten more frames at one quest each make eleven in all. If the book ever has more than eleven
    // quests below 1.5 km, this needs more steps or the sums fall short.
    harness.step(kFrame, 10);

    const auto book = Quests::parse(gameBook());
    int coins = 0, hearts = 0, chests = 0, done = 0;
    for (const Quest& q : book->kiva) {
        // The comparison is strict: a quest at exactly 1.5 does not count as reached.
        if (!(q.obj < 1.5f)) continue;
        ++done;
        (q.type == 0 ? coins : q.type == 1 ? hearts : chests) += q.quantity;
    }
    EXPECT_EQ(profile->getInt("Coins", 0), coins);
    // Hearts and chests come on top of the starting balance of a fresh profile, while coins start
    // from 0.
    EXPECT_EQ(profile->getInt("Heart", 0), Balances::starting("Heart") + hearts);
    EXPECT_EQ(profile->getInt("Chest", 0), Balances::starting("Chest") + chests);
    const auto stored = Quests::parse(profile->getString("Quests", ""));
    ASSERT_TRUE(stored);
    int marked = 0;
    for (const Quest& q : stored->kiva) marked += q.completed ? 1 : 0;
    EXPECT_EQ(marked, done);
}

TEST_F(QuestContentFixture, AFreshProfilesFirstRunCountsTheGameBook) {
    SceneObject* player = nullptr;
    harness.load([&](Scene& s) {
        player = &s.createObject("Player");
        player->transform().setPosition({0, 15, 0});  // 0.15 km: above the first quest only
        addQuestsToRun(s, *player);
    });
    // More frames than there are quests to pay, so a reward paid twice or a second quest paid too
    // early would show up below.
    harness.step(kFrame, 3);
    const auto book = Quests::parse(gameBook());
    ASSERT_TRUE(book);
    EXPECT_EQ(player->getComponent<QuestsManager>()->questCounter->txt->text, book->kiva[0].title + " completed!");
    // Holds only while the first quest of the book pays coins.
    EXPECT_EQ(profile->getInt("Coins", 0), book->kiva[0].quantity);
    const auto stored = Quests::parse(profile->getString("Quests", ""));
    ASSERT_TRUE(stored);
    // The run stores the complete book with its marks, not just the quests it has completed.
    ASSERT_EQ(stored->kiva.size(), book->kiva.size());
    EXPECT_TRUE(stored->kiva[0].completed);
    EXPECT_FALSE(stored->kiva[1].completed);
}

// A book of `count` quests named "Quest 0", "Quest 1", ...; every third one completed.
std::string longBook(int count) {
    Quests book;
    // Reward kind and completion both follow from k % 3, so a row's title is enough to tell how it
    // should look: "Quest 4" pays kind 1 and is open, "Quest 6" pays kind 0 and is completed.
    for (int k = 0; k < count; ++k) book.kiva.push_back({"Quest " + std::to_string(k), "", 1, k % 3, 0, 1, k % 3 == 0});
    return book.toJson();
}

TEST_F(QuestContentFixture, ALongBookShowsOnlyTheRowsInViewWhereverItIsScrolled) {
    const int count = 3000;
    profile->setString("Quests", longBook(count));
    SceneObject* screen = nullptr;
    harness.load([&](Scene& s) { screen = &addQuestListScreen(s); });
    screen->setActive(true);
    harness.step(kFrame, 2);
    auto* manager = screen->getComponent<QuestListManager>();
    // 3000 - 1000 = 2000. The subtraction is exact because count is divisible by 3; for 3001
    // quests, 1001 would be completed.
    EXPECT_EQ(manager->incompletedQuests->text, std::to_string(count - count / 3) + " incomplete");
    EXPECT_EQ(manager->list->height(), manager->height(count));
    auto* scroll = screen->findChild("card")->findChild("scroll")->getComponent<ScrollRect>();
    ASSERT_TRUE(scroll);
    // The title of the row at the top of the view, and how many rows there are.
    auto titles = [&] {
        std::vector<std::string> out;
        for (Transform* row : manager->list->transform().children()) {
            // Inactive rows can remain among the children, so only active ones count as shown. The
            // titles come out in child order, which has to be top to bottom for front and back to
            // mean the first and last row.
            if (row->object().activeSelf()) out.push_back(row->object().getComponent<QuestItemManager>()->title->text);
        }
        return out;
    };
    struct Case {
        float position;  // 1 the top of the list, 0 its end
        // An empty title means that this end is not checked. In the middle only the number of rows
        // is tested, because the quest at the edge depends on the layout.
        std::string first, last;
    } cases[] = {{1, "Quest 0", ""}, {0.5f, "", ""}, {0, "", "Quest 2999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        scroll->setVerticalNormalizedPosition(c.position);
        harness.step(kFrame, 2);
        const std::vector<std::string> shown = titles();
        EXPECT_GE(shown.size(), 6u);  // the view holds about six rows
        // Far below 3000, so building a row for every quest would fail here.
        EXPECT_LE(shown.size(), 12u);
        if (!c.first.empty()) {
            EXPECT_EQ(shown.front(), c.first);
        }
        if (!c.last.empty()) {
            EXPECT_EQ(shown.back(), c.last);
        }
    }
    // A row in the middle shows its own quest: its colour and its reward.
    scroll->setVerticalNormalizedPosition(0.5f);
    harness.step(kFrame, 2);
    for (Transform* row : manager->list->transform().children()) {
        if (!row->object().activeSelf()) continue;
        auto* item = row->object().getComponent<QuestItemManager>();
        // Skips the six characters of "Quest " to get the number, so "Quest 1500" gives 1500,
        // whose remainder 0 calls for the first reward sprite and the completed colour.
        const int k = std::stoi(item->title->text.substr(6));
        EXPECT_EQ(item->rewardQuantity->text, "1");
        EXPECT_EQ(item->rewardType->sprite, item->rewardTypes[static_cast<std::size_t>(k % 3)]) << k;
        // Compares two truth values, so it fails for a completed row without the colour and
        // equally for an open row that has it, such as one left over from another quest.
        EXPECT_EQ(row->object().getComponent<UiImage>()->color == item->bgColorCompleted, k % 3 == 0) << k;
    }
}

}  // namespace
}  // namespace gloom

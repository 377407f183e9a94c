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
#include "platform/ui/Text.h"
#include "progression/ExtraQuestCounter.h"
#include "progression/QuestItemManager.h"
#include "progression/QuestListManager.h"
#include "progression/Quests.h"
#include "progression/QuestsManager.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

std::string assetsDir() {
    const char* dir = std::getenv("GLOOMHOP_ASSETS");
    return dir ? dir : "assets";
}

struct QuestContentFixture : ::testing::Test {
    test::SceneHarness harness;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", harness.log());
    ResourceStore resources{assetsDir(), harness.log()};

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
    EXPECT_EQ(profile->getString("Quests", "absent"), "absent");

    screen->setActive(true);
    harness.step(kFrame);
    EXPECT_EQ(profile->getString("Quests", ""), gameBook());
    const auto book = Quests::parse(gameBook());
    auto* manager = screen->getComponent<QuestListManager>();
    ASSERT_TRUE(manager && manager->list);
    const auto& rows = manager->list->transform().children();
    ASSERT_EQ(rows.size(), book->kiva.size());
    EXPECT_EQ(rows[0]->object().getComponent<QuestItemManager>()->title->text, book->kiva[0].title);
    EXPECT_EQ(manager->incompletedQuests->text, std::to_string(book->kiva.size()) + " incomplete");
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
    harness.step(kFrame);
    EXPECT_EQ(quests->questCounter->txt->text, "First Hop completed!");
    EXPECT_TRUE(quests->questCounter->open());
    harness.step(kFrame, 10);

    const auto book = Quests::parse(gameBook());
    int coins = 0, hearts = 0, chests = 0, done = 0;
    for (const Quest& q : book->kiva) {
        if (!(q.obj < 1.5f)) continue;
        ++done;
        (q.type == 0 ? coins : q.type == 1 ? hearts : chests) += q.quantity;
    }
    EXPECT_EQ(profile->getInt("Coins", 0), coins);
    EXPECT_EQ(profile->getInt("Heart", 0), Balances::starting("Heart") + hearts);
    EXPECT_EQ(profile->getInt("Chest", 0), Balances::starting("Chest") + chests);
    const auto stored = Quests::parse(profile->getString("Quests", ""));
    ASSERT_TRUE(stored);
    int marked = 0;
    for (const Quest& q : stored->kiva) marked += q.completed ? 1 : 0;
    EXPECT_EQ(marked, done);
}

}  // namespace
}  // namespace gloom

/*
 * Checks the progression rules with fixed numbers: the price table and its owned keys, the page a
 * scrollbar value falls on, the easing curve, the daily offer and the chest draw. The shop and tab
 * checks call static functions and need no setup. The daily offer works on a profile store, and
 * the chest draw on a component created inside a harness scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/object/SceneObject.h"
#include "platform/services/Calendar.h"
#include "platform/services/ProfileStore.h"
#include "progression/ChestAwardManager.h"
#include "progression/DailyAward.h"
#include "progression/ShopPrices.h"
#include "progression/TabManager.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

TEST(ShopPrices, TheTableAndTheOwnedKeys) {
    auto costs = ShopPrices::costs();
    EXPECT_EQ(costs[0], (std::vector<int>{0, 100, 200, 300, 700, 800}));
    EXPECT_EQ(costs[1], (std::vector<int>{0, 250, 0, 300, 400, 500, 1000, 200, 2500}));
    EXPECT_EQ(costs[2], (std::vector<int>{0, 100, 200, 300, 500, 700, 1000, 0, 2000, 2500, 0}));
    // Ties each price list's length to itemCount, so a price added without updating the count
    // fails here.
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(static_cast<int>(costs[static_cast<std::size_t>(kind)].size()), ShopPrices::itemCount(kind));
    }
    EXPECT_EQ(ShopPrices::ownedKey(0, 4), "X4");
    EXPECT_EQ(ShopPrices::ownedKey(1, 8), "E8");
    EXPECT_EQ(ShopPrices::ownedKey(2, 10), "P10");
    EXPECT_TRUE(ShopPrices::ownedByDefault(1, 2));
    EXPECT_FALSE(ShopPrices::ownedByDefault(1, 1));
    EXPECT_FALSE(ShopPrices::ownedByDefault(2, 7));  // free, but not owned until taken
}

TEST(TabPages, PageOfTheScrollbarAndTheEase) {
    struct Case {
        float value;
        int page;
    } cases[] = {{0, 0}, {0.2499f, 0}, {0.25f, 1}, {0.5f, 1}, {0.7499f, 1}, {0.75f, 2}, {1, 2}};
    // Both bounds belong to the higher page: 0.2499 is still page 0, 0.25 is already page 1, and
    // 0.75 is page 2.
    for (const Case& c : cases) EXPECT_EQ(TabManager::pageOf(c.value), c.page) << c.value;
    EXPECT_FLOAT_EQ(TabManager::ease(0), 0);
    // The expected values fit a curve of two mirrored parabolas: 2 * 0.25 * 0.25 = 0.125 here, and
    // 1 - 2 * 0.25 * 0.25 = 0.875 at three quarters.
    EXPECT_FLOAT_EQ(TabManager::ease(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(TabManager::ease(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(TabManager::ease(0.75f), 0.875f);
    EXPECT_FLOAT_EQ(TabManager::ease(1), 1);
    EXPECT_FLOAT_EQ(TabManager::ease(1.1f), 1);  // lands on the end, never back below it
}

TEST(DailyAward, OfferedOncePerDayText) {
    test::SceneHarness harness;
    auto profile = ProfileStore::open("", harness.log());
    EXPECT_TRUE(DailyAward::offer(*profile, "2026-12-23"));
    EXPECT_EQ(profile->getString("Day", ""), "2026-12-23");
    // The first offer stored this day's text, so the same text is refused until a different one
    // arrives.
    EXPECT_FALSE(DailyAward::offer(*profile, "2026-12-23"));
    EXPECT_TRUE(DailyAward::offer(*profile, "2026-12-24"));
    EXPECT_EQ(Calendar::localToday().size(), 10u);
}

TEST(ChestAwards, AboutAThirdOfTheDrawsAreHeartsAndTiesAreCoins) {
    test::SceneHarness harness(5);
    ChestAwardManager* chests = nullptr;
    harness.load([&](Scene& s) { chests = &s.createObject("CanvasChest").addComponent<ChestAwardManager>(); });
    const int draws = 20000;
    int hearts = 0;
    for (int i = 0; i < draws; ++i) {
        int r = chests->getRandomPercentage();
        ASSERT_TRUE(r == 0 || r == 4);
        hearts += r != 0;
    }
    // 231 of the 660 pairs give hearts: 35 %.
    EXPECT_NEAR(static_cast<double>(hearts) / draws, 231.0 / 660.0, 0.015);
}

}  // namespace
}  // namespace gloom

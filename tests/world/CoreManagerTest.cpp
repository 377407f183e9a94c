#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/SceneHarness.h"
#include "world/CoreManager.h"

namespace gloom {
namespace {

struct Shown {
    int children = 0;  // how many are switched on
};

// A core with `count` hidden children at (2, 5, 20), started once.
Shown startCore(test::SceneHarness& h, int count, bool center, int min = 1, int max = 3, Vec3* where = nullptr) {
    SceneObject* core = nullptr;
    h.load([&](Scene& s) {
        core = &s.createObject("Core");
        core->transform().setPosition({2, 5, 20});
        for (int i = 0; i < count; ++i) core->createChild("part" + std::to_string(i)).setActive(false);
        auto& manager = core->addComponent<CoreManager>();
        manager.center = center;
        manager.min = min;
        manager.max = max;
    });
    h.step();
    Shown out;
    for (Transform* c : core->transform().children()) out.children += c->object().activeSelf();
    if (where) *where = core->transform().position();
    return out;
}

TEST(CoreManager, DefaultsShowOneChildAlwaysAndASecondDrawHalfTheTime) {
    std::map<int, int> counts;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        test::SceneHarness h(seed);
        ++counts[startCore(h, 6, false).children];
    }
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts.count(3), 0u);
    // Two draws of 1..2: the second shows another child half the time, and may repeat the first (1 in 6).
    EXPECT_GT(counts[2], 120);
    EXPECT_LT(counts[2], 220);
    EXPECT_GT(counts[1], 180);
}

TEST(CoreManager, CentredCoreMovesToTheMiddleKeepingHeightAndDepth) {
    test::SceneHarness h;
    Vec3 at;
    startCore(h, 2, true, 1, 3, &at);
    EXPECT_EQ(at, (Vec3{0, 5, 20}));
    test::SceneHarness h2;
    startCore(h2, 2, false, 1, 3, &at);
    EXPECT_EQ(at, (Vec3{2, 5, 20}));
}

TEST(CoreManager, RangeDecidesHowManyAndAChildlessCoreIsLeftAlone) {
    test::SceneHarness a;
    EXPECT_EQ(startCore(a, 8, false, 0, 1).children, 0);  // r is always 0, below the first count
    test::SceneHarness b;
    EXPECT_EQ(startCore(b, 0, false).children, 0);
    int most = 0;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        test::SceneHarness c(seed);
        const int shown = startCore(c, 40, false, 5, 6).children;  // r is always 5: five draws
        EXPECT_GE(shown, 3);
        EXPECT_LE(shown, 5);
        most = std::max(most, shown);
    }
    EXPECT_EQ(most, 5);
}

}  // namespace
}  // namespace gloom

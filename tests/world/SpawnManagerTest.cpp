/*
 * Tests the spawning of rows, info texts and extras above a climbing player, and the clean-up
 * below it. The pure functions for height, weight and centring are checked without a scene.
 * Everything else goes through SpawnFixture, where build must come first because it creates the
 * player and fills the pointers the other helpers use. A test then moves the player with playerAt,
 * which runs exactly one frame, and looks up the results by tag. Row templates are named after
 * their index, so the name of a spawned row tells which template was drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/PlayerManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "support/SceneHarness.h"
#include "world/SpawnManager.h"

namespace gloom {
namespace {

// The tag is captured by value because the lambda lives on inside the returned Template, after the
// parameter is gone.
Template tagged(const std::string& name, const std::string& tag) {
    return Template{name, [tag](SceneObject& root) { root.setTag(tag); }};
}

struct SpawnFixture : ::testing::Test {
    test::SceneHarness harness{7};
    // Has to stay below harness: members are initialised in declaration order, and this
    // initialiser already uses the harness's log.
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    // This pointer and the two below own nothing and stay null until build has loaded the scene.
    SceneObject* player = nullptr;
    PlayerManager* manager = nullptr;
    SpawnManager* spawn = nullptr;

    // Runs before the test body, so the profile is already provided when build loads the scene.
    void SetUp() override { harness.engine().provide(*profile); }

    // The two parameters are captured by value, so the loader holds no reference to build's own
    // arguments. The templates are filled during the load, before any test steps a frame.
    void build(bool multiplayer = false, Vec3 at = {}) {
        harness.load([&, multiplayer, at](Scene& s) {
            player = &s.createObject("Player");
            player->setTag("Arm");
            player->transform().setPosition(at);
            manager = &player->addComponent<PlayerManager>();
            manager->setEnabled(false);  // only its fields are read here
            manager->multiplayer = multiplayer;
            spawn = &player->addComponent<SpawnManager>();
            // All rows share one tag so that rows() finds them together, while the number in the
            // name keeps them apart for rowsOf.
            for (int i = 0; i < SpawnManager::kTemplateCount; ++i) {
                spawn->spawnTemplates.push_back(tagged("Row" + std::to_string(i), "Row"));
            }
            spawn->infoText = tagged("Info", "Info");
        });
    }
    // Heights lying between two calls are never seen by the manager, which is how the tests
    // produce jumps.
    void playerAt(float y) {
        player->transform().setPosition({0, y, 0});
        harness.step();
    }
    std::vector<SceneObject*> rows() { return harness.scene().findWithTag("Row"); }
    int rowsOf(int template_) {
        int n = 0;
        // Adds the comparison as 0 or 1. The whole name is compared, so Row1 does not also count
        // Row10.
        for (SceneObject* o : rows()) n += o->name() == "Row" + std::to_string(template_);
        return n;
    }
};

TEST(SpawnHeight, TenUpRoundedHalvesToEvenAndWhatDoesNotFitIsTheSmallestInt) {
    struct Case {
        float y;
        int h;
    };
    // The halves show the rounding: 2.5 gives 12.5 and goes down to 12, 3.5 gives 13.5 and goes up
    // to 14, -11.5 gives -1.5 and goes to -2. At 1e9 neighbouring floats are 64 apart, so the
    // added 10 is lost. Infinities, NaN and 3e9 have no int value and share the smallest int.
    const Case cases[] = {
        {0, 10},
        {2.5f, 12},
        {3.5f, 14},
        {2.49f, 12},
        {2.51f, 13},
        {-10.5f, 0},
        {-11.5f, -2},
        {4, 14},
        {7, 17},
        {1e9f, 1000000000},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {-std::numeric_limits<float>::infinity(), std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<int>::min()},
        {3e9f, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(SpawnManager::spawnHeight(c.y), c.h) << c.y;
}

TEST(SpawnWeights, TheTableDriftsWithHeight) {
    // At 0 every height term is 0; at 800 u = 10 and g = 9.
    const float at0[] = {55, 79, 33, 23, 30, 30, 0, 25, 32, 25.5f, 25, 28.5f, 25, 26, 24, 24, 23, 26, 24, 23, 27};
    // Compared with height 0, index 1 loses u (79 - 10 = 69), while 2, 3, 9, 11, 12, 13, 17 and 19
    // gain g (33 + 9 = 42). The others stay as they were.
    const float at800[] = {55, 69, 42, 32, 30, 30, 0, 25, 32, 34.5f, 25, 37.5f, 34, 35, 24, 24, 23, 35, 24, 32, 27};
    for (int i = 0; i < 21; ++i) {
        EXPECT_FLOAT_EQ(SpawnManager::weight(i, 0), at0[i]) << i;
        EXPECT_FLOAT_EQ(SpawnManager::weight(i, 800), at800[i]) << i;
    }
    // Here u = 6320 / 80 = 79, which uses up the 79 that index 1 starts with. Above this height
    // its weight is negative.
    EXPECT_LE(SpawnManager::weight(1, 6320), 0.0f);
    for (int i = 0; i < 21; ++i) {
        const bool centred = i == 6 || i == 12 || i == 13 || i == 14 || i == 15 || i == 18;
        EXPECT_EQ(SpawnManager::isCentred(i), centred) << i;
    }
}

TEST_F(SpawnFixture, RowsComeTenUnitsUpOnlyAtEachNewRoundedHeight) {
    build();
    harness.step();  // player at 0: the first rows at 10
    EXPECT_EQ(spawn->height, 10);
    // One player gets two rows for each new height.
    ASSERT_EQ(rows().size(), 2u);
    for (SceneObject* r : rows()) {
        const Vec3 p = r->transform().position();
        EXPECT_GE(p.y, 9.5f);
        EXPECT_LE(p.y, 10.5f);
        EXPECT_EQ(p.z, 2.0f);
        EXPECT_EQ(r->transform().eulerAngles(), Vec3{});
    }
    playerAt(4);  // 14
    playerAt(7);  // 14 -> 17 in one frame: rows only at 17
    EXPECT_EQ(spawn->height, 17);
    ASSERT_EQ(rows().size(), 6u);
    // Two rows each at 10, 14 and 17 make six. Indices 4 and 5 are the newest pair, which relies
    // on the tag search returning rows in creation order.
    for (std::size_t i = 4; i < 6; ++i) EXPECT_NEAR(rows()[i]->transform().position().y, 17.0f, 0.5f);
    playerAt(3);     // falling back spawns nothing
    playerAt(7.4f);  // 17 again: no second step
    playerAt(2.5f);  // 12.5 rounds to 12
    EXPECT_EQ(rows().size(), 6u);
    EXPECT_EQ(spawn->height, 17);
    // The manager compares with the highest value reached, still 17 after the falls, so 18 is the
    // next height that spawns.
    playerAt(8);
    EXPECT_EQ(rows().size(), 8u);
    EXPECT_EQ(spawn->height, 18);
}

TEST_F(SpawnFixture, CentredTemplatesAtZeroOthersWithinTwoUnits) {
    build();
    for (int y = 0; y < 1500; ++y) playerAt(static_cast<float>(y) * 4);  // climbs fast: later rows weigh heavier
    int centred = 0;
    for (SceneObject* r : rows()) {
        // Skips the three letters of "Row" to get back the template index.
        const int f = std::stoi(r->name().substr(3));
        const float x = r->transform().position().x;
        if (SpawnManager::isCentred(f)) {
            EXPECT_EQ(x, 0.0f) << f;
            ++centred;
        } else {
            EXPECT_GE(x, -2.0f);
            EXPECT_LE(x, 2.0f);
        }
    }
    // Makes sure that the centred branch was reached at all; otherwise its check could pass
    // without testing anything.
    EXPECT_GT(centred, 0);
    EXPECT_EQ(rowsOf(6), 0);  // template 6 always draws exactly 0
}

// Every template draws a key up to its weight, in index order; the largest key wins.
TEST_F(SpawnFixture, DrawIsTheLargestKeyOfOneUniformDrawPerTemplate) {
    build();
    harness.step();
    for (float y : {0.0f, 100.0f, 2500.0f, 9000.0f}) {
        // No frame is stepped after the move: the draw reads the height from the transform, and a
        // frame could use up random numbers of its own.
        player->transform().setPosition({0, y, 0});
        for (int n = 0; n < 50; ++n) {
            // A copy of the generator, so the replay sees the same numbers as the real draw below
            // without using them up.
            Random replay = harness.random();
            // Starts far below any key, since keys can be negative: at 9000 index 1 weighs 79 -
            // 112.5 = -33.5.
            float best = -1e30f;
            int expected = -1;
            for (int i = 0; i < 21; ++i) {
                const float key = replay.range(0.0f, SpawnManager::weight(i, y));
                if (key > best) {  // ties between floats are vanishingly rare here
                    best = key;
                    expected = i;
                }
            }
            EXPECT_EQ(spawn->getRandomPercentage(), expected) << y;
        }
    }
}

TEST_F(SpawnFixture, DrawFavoursHeavyTemplatesFarBeyondTheirShare) {
    build();
    harness.step();
    // The weights at height 0 add up to 608. A draw in proportion to weight would give index 1
    // about 79 / 608 of 4000, or 520 wins, and index 0 about 362. The limits below lie well above
    // both.
    std::array<int, 21> low{}, high{};
    for (int n = 0; n < 4000; ++n) ++low[static_cast<std::size_t>(spawn->getRandomPercentage())];
    player->transform().setPosition({0, 8000, 0});  // u = 100: the explosion row's weight is -21
    for (int n = 0; n < 4000; ++n) ++high[static_cast<std::size_t>(spawn->getRandomPercentage())];
    EXPECT_EQ(low[6], 0);
    EXPECT_EQ(high[6], 0);
    EXPECT_EQ(high[1], 0);
    // At 0 the explosion row (79) wins most, then the coin row (55): far above their share of the weights.
    EXPECT_GT(low[1], 2000);
    EXPECT_GT(low[0], 500);
    for (int i = 2; i < 21; ++i) EXPECT_LT(low[i], low[0]) << i;
    // High up the growing templates (2, 3, 9, 11, 12, 13, 17, 19) take nearly every draw.
    const int growing = high[2] + high[3] + high[9] + high[11] + high[12] + high[13] + high[17] + high[19];
    EXPECT_GT(growing, 3900);
}

TEST_F(SpawnFixture, TakenKeyMovesUpSlightlyAndCanWin) {
    build();
    harness.step();
    std::map<float, int> sd;
    // A weight of 0 always draws the key 0, so all three calls want the same slot. Without the
    // shift a plain map insert would keep only the first.
    spawn->addToDictionary(sd, 0, 7);
    spawn->addToDictionary(sd, 0, 9);
    spawn->addToDictionary(sd, 0, 11);
    ASSERT_EQ(sd.size(), 3u);
    EXPECT_EQ(sd.begin()->first, 0.0f);
    EXPECT_EQ(sd.begin()->second, 7);
    for (auto it = std::next(sd.begin()); it != sd.end(); ++it) {
        EXPECT_GE(it->first, 0.001f);
        EXPECT_LE(it->first, 0.1f);
    }
    // A negative weight draws between it and 0.
    for (int n = 0; n < 100; ++n) {
        // A fresh map each time, so that no taken key can shift the result past the bounds.
        std::map<float, int> one;
        spawn->addToDictionary(one, -21, 1);
        EXPECT_LE(one.begin()->first, 0.0f);
        EXPECT_GE(one.begin()->first, -21.0f);
    }
}

TEST_F(SpawnFixture, InfoTextAtEveryMultipleOfSeventyThatIsReached) {
    build();
    for (int y = 0; y <= 200; ++y) playerAt(static_cast<float>(y));
    std::vector<Vec3> infos;
    for (SceneObject* o : harness.scene().findWithTag("Info")) infos.push_back(o->transform().position());
    EXPECT_EQ(infos, (std::vector<Vec3>{{0, 70, 3}, {0, 140, 3}, {0, 210, 3}}));
    // Only the height landed on counts, so a multiple passed over within one frame gets no text
    // later.
    playerAt(269);  // 279
    playerAt(271);  // 281: 280 was jumped over
    EXPECT_EQ(harness.scene().countWithTag("Info"), 3u);
}

TEST_F(SpawnFixture, CountsTheCoinAndExplosionRowsAndHandsOutItsOwnCounts) {
    build();
    for (int y = 0; y < 600; ++y) playerAt(static_cast<float>(y));
    EXPECT_EQ(spawn->counter[0], rowsOf(0));
    EXPECT_EQ(spawn->counter[1], rowsOf(1));
    EXPECT_GT(spawn->counter[0], 0);
    EXPECT_GT(spawn->counter[1], 0);
    // Each of the 600 frames reaches a new height, 10 to 609, and adds two rows.
    EXPECT_EQ(rows().size(), 2u * 600u);
    std::array<int, 2>& counts = spawn->getSpawned();
    // Compares addresses: the caller gets the manager's own array, so writing through the
    // reference changes the counts.
    EXPECT_EQ(&counts, &spawn->counter);
}

TEST_F(SpawnFixture, CleanUpTakesWhatIsFarAndBelowAndLeavesTheRest) {
    build(false, {0, 100, 0});
    struct Case {
        const char* tag;
        Vec3 at;
        bool removed;
    };
    // An object goes only if it is more than 25 units away in all three axes and also lower than
    // the player. For depth, 20 down and 16 back give sqrt(400 + 256) = 25.6, while 14 back gives
    // sqrt(400 + 196) = 24.4.
    const Case cases[] = {
        {"Coin", {0, 74, 0}, true},                                          // 26 below
        {"Coin", {0, 75, 0}, false},                                         // exactly 25
        {"Explosion", {26, 100, 0}, false},                                  // far but level
        {"Explosion", {3, 60, 0}, true},    {"Finish", {0, 130, 0}, false},  // far above
        {"Finish", {0, 70, 0}, true},       {"Core", {0, 80, 16}, true},     // depth counts: 25.6
        {"Core", {0, 80, 14}, false},                                        // 24.4
        {"Brick", {0, 0, 0}, false},                                         // not a cleaned tag
        {"Key", {0, 0, 0}, false},
    };
    // Ref tests false once its object is destroyed, where a raw pointer would dangle.
    std::vector<Ref<SceneObject>> objects;
    for (const Case& c : cases) {
        SceneObject& o = harness.scene().createObject(c.tag);
        o.setTag(c.tag);
        o.transform().setPosition(c.at);
        objects.emplace_back(o);
    }
    harness.step();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(!objects[i], cases[i].removed) << cases[i].tag << " " << cases[i].at.y << " " << cases[i].at.z;
    }
}

TEST_F(SpawnFixture, TwoPlayersOneRowPerStepAndNothingCleanedUp) {
    build(true, {0, 100, 0});
    SceneObject& coin = harness.scene().createObject("Coin");
    coin.setTag("Coin");
    coin.transform().setPosition({0, 10, 0});
    Ref<SceneObject> left(coin);
    for (int y = 100; y < 400; ++y) playerAt(static_cast<float>(y));
    // 300 new heights give 300 rows, half of what a single player gets. The coin, 90 units below
    // from the start, survives them all.
    EXPECT_EQ(rows().size(), 300u);
    EXPECT_EQ(spawn->counter[0], rowsOf(0));
    EXPECT_EQ(spawn->counter[1], rowsOf(1));
    EXPECT_GT(spawn->counter[0] + spawn->counter[1], 0);
    EXPECT_TRUE(left);
}

TEST_F(SpawnFixture, ExtraObjectRidesOnEveryRow) {
    build();
    // Set before the first frame, so that even the first two rows carry an extra and the two lists
    // pair up by index.
    spawn->extraSpawn = true;
    spawn->extraSpawnTemplate = tagged("Extra", "Extra");
    for (int y = 0; y < 5; ++y) playerAt(static_cast<float>(y));
    const auto extras = harness.scene().findWithTag("Extra");
    const auto all = rows();
    ASSERT_EQ(extras.size(), all.size());
    for (std::size_t i = 0; i < extras.size(); ++i) {
        EXPECT_EQ(extras[i]->parent(), all[i]);
        const Vec3 e = extras[i]->transform().position(), r = all[i]->transform().position();
        EXPECT_FLOAT_EQ(e.x, r.x);
        EXPECT_FLOAT_EQ(e.y, r.y);
        EXPECT_FLOAT_EQ(e.z, 4.0f);
    }
}

}  // namespace
}  // namespace gloom

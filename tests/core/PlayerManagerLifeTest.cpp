/*
 * Tests what changes life, counters and achievement progress during a run. Each test loads a small
 * run world, calls the player manager's methods directly, then reads its fields, the labels, the
 * stored profile or the achievements the local game service has recorded. Achievement tests sign
 * in before loading and step a frame before reading, because service answers arrive through
 * polling.
 */
#include <functional>
#include <map>
#include <string>

#include "core/PlayerManagerTest.h"

namespace gloom {
namespace {

using test::RunWorld;

constexpr float kFrame = 1.0f / 60;

class PlayerManagerLifeTest : public ::testing::Test, public RunWorld {
protected:
    // The poller that delivers service answers is installed by load(), so a sign-in made before it
    // has to be polled by hand.
    void signIn() {
        games.signIn([](bool) {});
        games.poll();
    }
    // Runs a frame first so that pending reports are delivered; calling this therefore also moves
    // the game on by one frame. The map stays empty when nothing has been recorded.
    std::map<std::string, double> achievements() {
        h.step(kFrame);
        std::map<std::string, double> out;
        for (const AchievementState& a : games.achievementsSnapshot()) out[a.id] = a.progress;
        return out;
    }
};

TEST_F(PlayerManagerLifeTest, LifeChangesAreShown) {
    load();
    // dLifeText shows the change and lifeText what remains, both in percent: 1 - 0.25 leaves 75,
    // and a further 0.1 leaves 65.
    pm->modifyLife(-0.25f);
    EXPECT_EQ(dLifeText->text, "-25");
    EXPECT_EQ(lifeText->text, "75");
    EXPECT_TRUE(camera->object().getComponent<Animation>()->isPlaying());  // the hit shake
    pm->modifyLife(-0.1f);
    EXPECT_EQ(dLifeText->text, "-10");
    EXPECT_EQ(lifeText->text, "65");
}

TEST_F(PlayerManagerLifeTest, ExplosionsRestoreALittleLifeUpTo98) {
    load();
    struct Case {
        float hp, after;
        const char* label;
    };
    // An explosion gives 0.02, but only when the result stays within full life: 0.98 reaches 1.0,
    // while 0.99 is left alone. A null label means the text must not be written, so the "-" set
    // before the call has to survive.
    for (Case c : {Case{0.75f, 0.77f, "77"}, Case{0.98f, 1.0f, "100"}, Case{0.99f, 0.99f, nullptr}}) {
        pm->hp = c.hp;
        lifeText->text = "-";
        pm->explosionPoint({0, 0, 0});
        EXPECT_FLOAT_EQ(pm->hp, c.after) << c.hp;
        EXPECT_EQ(lifeText->text, c.label ? c.label : "-") << c.hp;
    }
    EXPECT_EQ(pm->counters[1], 23);
    EXPECT_EQ(uiTexts[1]->text, "23");
}

TEST_F(PlayerManagerLifeTest, CoinAchievementsFollowTheRunsCoinsOnTheHundredScale) {
    signIn();
    load();
    // Nothing is reported up to 49 coins; the 50th reports all three coin achievements together.
    for (int i = 0; i < 49; ++i) pm->coinPoint({0, 0, 0});
    EXPECT_TRUE(achievements().empty());
    pm->coinPoint({0, 0, 0});  // the 50th coin
    std::map<std::string, double> a = achievements();
    // Checked before the lookups, because operator[] would silently insert a zero for a missing
    // id.
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a["achievement_a_chest_of_50_coins"], 100);
    EXPECT_NEAR(a["achievement_a_coffer_of_150_coins"], 100.0 / 3, 1e-9);
    // 50 of 350 coins is 50 * 100 / 350, about 14.29 percent.
    EXPECT_NEAR(a["achievement_a_container_of_350_coins"], 100.0 / 7, 1e-9);

    for (int i = 0; i < 100; ++i) pm->coinPoint({0, 0, 0});
    a = achievements();
    EXPECT_EQ(a["achievement_a_coffer_of_150_coins"], 100);
    // 150 of 350 coins, about 42.86 percent.
    EXPECT_NEAR(a["achievement_a_container_of_350_coins"], 300.0 / 7, 1e-9);
    for (int i = 0; i < 200; ++i) pm->coinPoint({0, 0, 0});
    EXPECT_EQ(achievements()["achievement_a_container_of_350_coins"], 100);  // reachable: 350 coins unlock it
    EXPECT_EQ(pm->counters[0], 350);
    EXPECT_EQ(uiTexts[0]->text, "350");
}

// Each row plays in a world of its own, so progress from one cannot unlock another. Stored totals
// are set just short of the target after loading, which works only while the run reads the profile
// as it reports: 27 stored keys and 3 collected make 30.
TEST_F(PlayerManagerLifeTest, EveryAchievementUnlocksByPlaying) {
    struct Case {
        const char* name;
        std::function<void(RunWorld&)> play;
    };
    const Case cases[] = {
        {"achievement_collect_50_explosions",
         [](RunWorld& w) {
             for (int i = 0; i < 50; ++i) w.pm->explosionPoint({0, 0, 0});
         }},
        {"achievement_collect_350_explosions",
         [](RunWorld& w) {
             for (int i = 0; i < 350; ++i) w.pm->explosionPoint({0, 0, 0});
         }},
        {"achievement_some_keys_for_some_chests",
         [](RunWorld& w) {
             w.profile->setInt("Keys", 27);
             for (int i = 0; i < 3; ++i) w.pm->keyPoint({0, 0, 0});
         }},
        {"achievement_30_pirates_chests",
         [](RunWorld& w) {
             w.profile->setInt("ChestsFound", 28);
             for (int i = 0; i < 2; ++i) w.pm->increasePoint(3, 1);
         }},
        {"achievement_ghosts_are_your_worst_nightmare",
         [](RunWorld& w) {
             w.profile->setInt("GhostEscapes", 9);
             w.pm->thugLife();
         }},
    };
    for (const Case& c : cases) {
        RunWorld w;
        w.games.signIn([](bool) {});
        w.games.poll();
        w.load();
        c.play(w);
        w.h.step(kFrame);
        bool unlocked = false;
        for (const AchievementState& a : w.games.achievementsSnapshot()) {
            if (a.id == c.name) unlocked = a.unlocked && a.progress == 100;
            // Covers the other achievements too: 350 explosions go far past the target of 50, yet
            // progress must stay on the hundred scale.
            EXPECT_LE(a.progress, 100) << a.id;
        }
        EXPECT_TRUE(unlocked) << c.name;
    }
}

TEST_F(PlayerManagerLifeTest, TotalsAcrossRunsAreKeptAtTheRunsEnd) {
    profile->setInt("ChestsFound", 3);
    load();
    pm->increasePoint(3, 2);
    pm->thugLife();
    pm->hp = 0;
    // The stored totals are added to, not replaced: 3 chests from before and 2 from this run make
    // 5.
    pm->gameOver(false, false);
    EXPECT_EQ(profile->getInt("ChestsFound", 0), 5);
    EXPECT_EQ(profile->getInt("GhostEscapes", 0), 1);
}

TEST_F(PlayerManagerLifeTest, KeyAchievementCountsStoredAndRunKeys) {
    signIn();
    profile->setInt("Keys", 4);
    load();
    pm->counters[2] = 1;
    pm->keyPoint({0, 0, 0});
    std::map<std::string, double> a = achievements();
    EXPECT_FLOAT_EQ(static_cast<float>(a["achievement_some_keys_for_some_chests"]), 20.0f);  // 6 of 30 keys
    // Only the key collected through keyPoint counts here, not the one written straight into
    // counters.
    EXPECT_EQ(pm->countersPartial[2], 1);
}

TEST_F(PlayerManagerLifeTest, ReportsWhileSignedOutNeverFail) {
    load();
    // One short of 50, so the next explosion reaches an achievement target while nobody is signed
    // in.
    pm->counters[1] = 49;
    pm->explosionPoint({0, 0, 0});
    pm->coinPoint({0, 0, 0});
    pm->keyPoint({0, 0, 0});
    EXPECT_TRUE(achievements().empty());
    EXPECT_EQ(pm->counters[0], 1);
}

TEST_F(PlayerManagerLifeTest, RunningOutOfExplosionsEndsTheRun) {
    load();
    pm->counters[1] = 0;
    pm->hp = 0.2f;  // the explosion's 0.02 comes first: 0.22, still a lethal fall
    pm->increasePoint(1, -1);
    // A fall costs 0.25, so 0.22 would not outlast one; what ends the run here is the counter
    // dropping below zero.
    EXPECT_TRUE(pm->ended());
    EXPECT_EQ(pm->counters[1], -1);
}

TEST_F(PlayerManagerLifeTest, TutorialRunsCountNothing) {
    load({.tutorial = true});
    pm->coinPoint({0, 0, 0});
    pm->modifyLife(-0.25f);
    // Both values are still those of a fresh run: no coins and full life.
    EXPECT_EQ(pm->counters[0], 0);
    EXPECT_FLOAT_EQ(pm->hp, 1);
}

TEST_F(PlayerManagerLifeTest, ThePopUpCounterIsAskedForChestsAndKeys) {
    load();
    pm->callExtraCounter(0);
    pm->callExtraCounter(1);
    EXPECT_EQ(links.extraCounters, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace gloom

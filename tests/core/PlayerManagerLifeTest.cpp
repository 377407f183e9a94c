#include <map>
#include <string>

#include "core/PlayerManagerTest.h"

namespace gloom {
namespace {

using test::RunWorld;

constexpr float kFrame = 1.0f / 60;

class PlayerManagerLifeTest : public ::testing::Test, public RunWorld {
protected:
    void signIn() {
        games.signIn([](bool) {});
        games.poll();
    }
    std::map<std::string, double> achievements() {
        h.step(kFrame);
        std::map<std::string, double> out;
        for (const AchievementState& a : games.achievementsSnapshot()) out[a.id] = a.progress;
        return out;
    }
};

TEST_F(PlayerManagerLifeTest, LifeChangesAreShown) {
    load();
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

TEST_F(PlayerManagerLifeTest, CoinAchievementsFollowTheExplosionCounter) {
    signIn();
    load();
    for (int i = 0; i < 30; ++i) pm->explosionPoint({0, 0, 0});
    ASSERT_EQ(pm->counters[1], 50);
    pm->coinPoint({0, 0, 0});
    std::map<std::string, double> a = achievements();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(a["achievement_a_container_of_350_coins"]), 0.14285715f);
    EXPECT_FLOAT_EQ(static_cast<float>(a["achievement_a_coffer_of_150_coins"]), 0.33333334f);
    EXPECT_EQ(a["achievement_a_chest_of_50_coins"], 100);

    // At 51 explosions a coin reports nothing; at 150 the next two.
    pm->explosionPoint({0, 0, 0});
    pm->coinPoint({0, 0, 0});
    EXPECT_EQ(achievements().size(), 3u);
    pm->increasePoint(1, 99);
    pm->coinPoint({0, 0, 0});
    a = achievements();
    EXPECT_FLOAT_EQ(static_cast<float>(a["achievement_a_container_of_350_coins"]), 0.42857143f);
    EXPECT_EQ(a["achievement_a_coffer_of_150_coins"], 100);
    EXPECT_EQ(pm->counters[0], 3);
    EXPECT_EQ(pm->countersPartial[0], 3);
    EXPECT_EQ(uiTexts[0]->text, "3");
}

TEST_F(PlayerManagerLifeTest, KeyAchievementCountsStoredAndRunKeys) {
    signIn();
    profile->setInt("Keys", 4);
    load();
    pm->counters[2] = 1;
    pm->keyPoint({0, 0, 0});
    std::map<std::string, double> a = achievements();
    EXPECT_FLOAT_EQ(static_cast<float>(a["achievement_some_keys_for_some_chests"]), 0.2f);
    EXPECT_EQ(pm->countersPartial[2], 1);
}

TEST_F(PlayerManagerLifeTest, ReportsWhileSignedOutNeverFail) {
    load();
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
    EXPECT_TRUE(pm->ended());
    EXPECT_EQ(pm->counters[1], -1);
}

TEST_F(PlayerManagerLifeTest, TutorialRunsCountNothing) {
    load({.tutorial = true});
    pm->coinPoint({0, 0, 0});
    pm->modifyLife(-0.25f);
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

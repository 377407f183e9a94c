/*
 * Runs the splash manager in small built scenes and checks what it does to the profile, the log,
 * the time scale and the home screen. Most tests first put values in the profile and then call
 * loadHome, which builds the scene and steps one frame, so the manager's start-up sees those
 * values. The rest of each test steps time or taps and reads the result from the scene or from the
 * counting FakeHome. Delays run on scaled time at 1.3, so a test's real seconds are multiplied by
 * 1.3 to compare them with the manager's.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/SplashManager.h"
#include "platform/anim/Animation.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/services/ProfileStore.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

// A home screen stand-in that counts the flow's calls.
class FakeHome : public Component, public SplashManager::Home {
public:
    int counters = 0, snaps = 0, snapTarget = -1, initial = -1;
    void updateCounters() override { ++counters; }
    void snap() override { ++snaps; }
    void snapTo(int index) override { snapTarget = index; }
    void setInitialTab(int tab) override { initial = tab; }
    SpriteRef previewSprite(int, int) const override { return nullptr; }
};

// Holds the harness, the profile and handles to what loadHome builds. The number given to the
// harness is its random seed, fixed so that each run draws the same values. The handles are empty
// until loadHome has run.
struct SplashFixture : ::testing::Test {
    test::SceneHarness harness{11};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", harness.log());
    SplashManager* splash = nullptr;
    FakeHome* home = nullptr;
    // Tests read this reference as a bool to learn whether the intro figure still exists, so it is
    // not a raw pointer like the two above.
    Ref<SceneObject> figure;

    void SetUp() override { harness.engine().provide(*profile); }

    bool logged(const std::string& line) {
        for (const auto& l : harness.log().lines()) {
            if (l.text == line) return true;
        }
        return false;
    }
    // Adds each comparison as 0 or 1. Like logged, it compares the whole line, so a longer line
    // that merely contains the text does not count.
    int count(const std::string& line) {
        int n = 0;
        for (const auto& l : harness.log().lines()) n += l.text == line;
        return n;
    }
    // Values the manager should find at its start must be in the profile before this call, because
    // the scene is loaded and stepped once before it returns. The argument says how many looping
    // items tagged ItemFloating the scene gets.
    void loadHome(int floating = 0) {
        harness.engine().scenes().registerScene("scene 1", [this, floating](Scene& s) {
            Scene::BuildScope scope(s);
            SceneObject& camera = s.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.addComponent<Animation>().addClip(AnimationClip("CameraIntro", 0.5f));
            for (int k = 0; k < floating; ++k) {
                SceneObject& item = s.createObject("float" + std::to_string(k));
                item.setTag("ItemFloating");
                item.addComponent<Animation>().addClip(AnimationClip("Float", 5, WrapMode::Loop));
            }
            SceneObject& shop = s.createObject("shop");
            home = &shop.addComponent<FakeHome>();
            SceneObject& f = s.createObject("introPlayer");
            figure = f;
            SceneObject& o = s.createObject("SplashManager");
            o.addComponent<Animation>().addClip(AnimationClip("Intro", 0.5f));
            splash = &o.addComponent<SplashManager>();
            splash->tabManager = home;
            splash->playersIntro = {Ref<SceneObject>(f)};
        });
        harness.engine().scenes().loadNow("scene 1");
        harness.step(kFrame);
    }
};

TEST_F(SplashFixture, TheStartupSceneSetsTheIntroFlagAndLoadsTheHome) {
    harness.engine().scenes().registerScene("scene 1", [](Scene&) {});
    harness.load([](Scene& s) { s.createObject("SplashManager").addComponent<SplashManager>(); }, "splash");
    // Stored before the frame is stepped, so the 1 read afterwards must have been written during
    // that step.
    profile->setInt("Splash", 0);
    harness.step(kFrame);
    EXPECT_EQ(profile->getInt("Splash", -1), 1);
    EXPECT_TRUE(logged("Opening Scene"));
    EXPECT_TRUE(logged("Auth"));
    EXPECT_EQ(harness.engine().scenes().currentName(), "scene 1");
    EXPECT_FLOAT_EQ(harness.engine().time().timeScale(), 1.3f);
}

TEST_F(SplashFixture, AFreshInstallationPlaysTheIntroUntilATap) {
    loadHome();
    // The fallback is -1, so reading 0 shows that the key was really written on this first visit.
    EXPECT_EQ(profile->getInt("Splash", -1), 0);
    EXPECT_FLOAT_EQ(harness.engine().time().timeScale(), 1.3f);
    EXPECT_TRUE(splash->enabled());
    EXPECT_FALSE(logged("NOIn"));
    EXPECT_EQ(home->counters, 1);
    EXPECT_TRUE(logged("EX0") && logged("LVL0") && logged("PL0"));
    harness.stepSeconds(3);
    EXPECT_TRUE(figure);  // the intro waits for a tap
    harness.tap(500, 500);
    // 0.3 s at scale 1.3 is 0.39 s of scaled time, short of the 0.95 s the ending takes, so the
    // figure must still be there. With the next 0.8 s the total is 1.1 s, or 1.43 s scaled, which
    // is past it.
    harness.stepSeconds(0.3f);
    EXPECT_TRUE(figure);
    harness.stepSeconds(0.8f);  // 0.35 + 0.6 s of scaled time at 1.3
    EXPECT_FALSE(figure);
    EXPECT_FALSE(splash->enabled());
}

TEST_F(SplashFixture, ReturningHomeSkipsTheIntroAndIgnoresTaps) {
    // A stored 0 is what sets this visit apart from a fresh installation, where the key is absent
    // and the intro plays.
    profile->setInt("Splash", 0);
    profile->setInt("Player", 4);
    loadHome();
    harness.step(kFrame);
    EXPECT_TRUE(logged("NOIn"));
    EXPECT_TRUE(logged("PL4"));
    EXPECT_FALSE(figure);
    EXPECT_FALSE(splash->enabled());
    harness.tap(500, 500);
    harness.stepSeconds(1);
    // The line was logged once at the start. A second one would mean the tap had run the ending
    // again.
    EXPECT_EQ(count("NOIn"), 1);
}

// Item k starts its looping clip k times 0.6 s in, so three items stand at 0, 0.6 and 1.2 s and do
// not move in step.
TEST_F(SplashFixture, FloatingItemsStartSixTenthsOfASecondApart) {
    profile->setInt("Splash", 0);
    loadHome(3);
    std::vector<float> times;
    for (SceneObject* o : harness.scene().findWithTag("ItemFloating")) {
        Animation* a = o->getComponent<Animation>();
        EXPECT_TRUE(a->isPlaying("Float"));
        times.push_back(a->time("Float"));
    }
    // Stops the test on a wrong count, so the three indexes below stay in range.
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0, 1e-5);
    EXPECT_NEAR(times[1], 0.6f, 1e-5);
    EXPECT_NEAR(times[2], 1.2f, 1e-5);
}

TEST_F(SplashFixture, TheTabScreenOpensAndClosesAfterASecondOfScaledTime) {
    profile->setInt("Splash", 0);
    loadHome();
    splash->changeSet(0);
    EXPECT_EQ(home->initial, 0);
    // 0.7 s at scale 1.3 is 0.91 s, just under the one second the opening waits. The 0.15 s after
    // it brings the total to 0.85 s, or 1.105 s scaled, and the snap must have happened once.
    // Closing is given the same 0.85 s.
    harness.stepSeconds(0.7f);
    EXPECT_EQ(home->snaps, 0);
    harness.stepSeconds(0.15f);
    EXPECT_EQ(home->snaps, 1);
    EXPECT_TRUE(home->enabled());
    splash->closeChangeSet();
    EXPECT_EQ(home->snapTarget, 1);
    harness.stepSeconds(0.85f);
    EXPECT_FALSE(home->enabled());
    EXPECT_EQ(home->object().transform().localScale().x, 0);
}

TEST(SplashSorry, TheNoteShowsForTwoDrawsOfFive) {
    // Over many seeds, the note shows about two times in five.
    int shown = 0;
    // Two in five of 200 runs is 80, and the limits below allow 61 to 99. The seeds are the fixed
    // numbers 1 to 200, so a change in how many random draws are made before this one can shift
    // the count.
    const int runs = 200;
    for (int seed = 1; seed <= runs; ++seed) {
        test::SceneHarness harness(static_cast<std::uint64_t>(seed));
        auto profile = ProfileStore::open("", harness.log());
        harness.engine().provide(*profile);
        profile->setInt("Splash", 0);
        Ref<SceneObject> sorry;
        harness.engine().scenes().registerScene("scene 1", [&](Scene& s) {
            Scene::BuildScope scope(s);
            SceneObject& note = s.createObject("sorry");
            // Starts hidden, so a note that is active after the frame was shown by the manager.
            note.setActive(false);
            sorry = note;
            s.createObject("SplashManager").addComponent<SplashManager>().sorry = note;
        });
        harness.engine().scenes().loadNow("scene 1");
        harness.step(kFrame);
        shown += sorry->activeSelf();
    }
    EXPECT_GT(shown, runs * 0.3);
    EXPECT_LT(shown, runs * 0.5);
}

}  // namespace
}  // namespace gloom

/*
 * Drives the tutorial scenes headlessly, frame by frame, and checks what the player would see and
 * what the profile holds afterwards. The fixture provides services to a harness engine and
 * registers the scenes by name; a test then loads one, advances time, moves the blob or presses
 * buttons, and reads the components' fields. A thread through many tests is the stored "Player"
 * look: the tutorial swaps it for 1 while it runs, and the chosen look must be back in the profile
 * however the scene ends. The later tests cover the self-playing demonstration in "tutorial3", its
 * object counter, and prompts that move out of the blob's way.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "content/RunServices.h"
#include "content/scenes/RunScene.h"
#include "content/scenes/StartupScene.h"
#include "content/scenes/TutorialScenes.h"
#include "content/sound/SoundBank.h"
#include "content/templates/PickupTemplates.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerLinks.h"
#include "core/PullAndRelease.h"
#include "frontend/InformationElementsManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SoftBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalReviewFlow.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SceneHarness.h"
#include "world/Tutorial.h"
#include "world/Tutorial2.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

// Declaration order matters here: services is built from h, and the references below it bind to
// members of services. Destruction runs the other way, so services, and the profile with it, goes
// before the engine does. That is why TearDown unloads the scenes first: leaving a tutorial writes
// the look back to the profile.
class TutorialTest : public ::testing::Test {
protected:
    test::SceneHarness h{3};
    test::RunServices services{h};
    // A reference to the owning pointer rather than to the store, so a test that replaces
    // services.profile would still see the current one here.
    std::unique_ptr<ProfileStore>& profile = services.profile;
    LocalGameServices& games = services.games;
    LocalReviewFlow& review = services.review;
    ResourceStore& resources = services.resources;
    TextureStore& textures = services.textures;
    RecordingAudio& audio = services.audio;

    void SetUp() override {
        Engine& e = h.engine();
        services.provideTo(e);
        e.input().setScreenSize(1080, 1920);
        SoundBank bank;
        // Clips are stored under the "Sounds/" prefix plus their own name, which makes each
        // reachable by a resource path.
        for (const AudioClipRef& clip : bank.clips()) resources.addSprite("Sounds/" + clip->name, clip);
        registerPickupTemplates(resources);
        // A stand-alone destination for "go home": one object is enough, since the tests look at
        // the scene's name and not at its contents.
        e.scenes().registerScene("scene 1", [](Scene& s) { s.createObject("home"); });
        e.scenes().registerScene("tutorial", buildTutorialScene);
        e.scenes().registerScene("tutorial3", buildTutorial3Scene);
    }
    void TearDown() override { h.engine().scenes().unloadAll(); }  // while the profile still exists

    // Loads at once and runs one frame, so the components have started before a test reads them.
    // The result is null when the scene holds no Tutorial, which callers assert on before use.
    Tutorial* loadTutorial() {
        h.engine().scenes().loadNow("tutorial");
        h.step(kFrame);
        return h.scene().findComponent<Tutorial>();
    }
    // False covers three cases: no object of that name is found, it has no Button, or the button
    // refuses the press. Tests that wrap this in EXPECT_TRUE therefore check that the button
    // exists as well as that it responds.
    bool press(const std::string& name) {
        SceneObject* o = h.scene().find(name);
        Button* b = o ? o->getComponent<Button>() : nullptr;
        return b && b->press();
    }
    // Dereferences without a check, so it may be called only while a scene with a "Player" object
    // is loaded.
    SceneObject& player() { return *h.scene().find("Player"); }
    // Matches the whole text of a log line, not a part of it.
    bool logged(const std::string& line) {
        for (const auto& l : h.engine().log().lines())
            if (l.text == line) return true;
        return false;
    }
};

// The wait runs although the time scale is 0, so it must count unscaled time: at about 4.8 seconds
// no panel is open, and 0.3 seconds later, just past 5, step0 is.
TEST_F(TutorialTest, TheFirstPanelComesAfterFiveFrozenSecondsAndPagesOn) {
    profile->setInt("Player", 4);
    Tutorial* tutorial = loadTutorial();
    ASSERT_NE(tutorial, nullptr);
    // The chosen look 4 moves into playerI while the stored value becomes 1, so code that reads
    // the profile during the tutorial sees look 1.
    EXPECT_EQ(tutorial->playerI, 4);
    EXPECT_EQ(profile->getInt("Player", 0), 1);
    EXPECT_EQ(h.scene().find("splash"), nullptr);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    h.stepSeconds(4.8f);
    EXPECT_FALSE(tutorial->step);
    h.stepSeconds(0.3f);
    ASSERT_TRUE(tutorial->step);
    EXPECT_EQ(tutorial->step->name(), "step0");
    EXPECT_TRUE(tutorial->step->activeInHierarchy());
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    // The first page's text is string 4; "Next" turns to the second page (string 5).
    SceneObject* page0 = tutorial->step->findChild("page0");
    SceneObject* page1 = tutorial->step->findChild("page1");
    ASSERT_TRUE(page0 && page1);
    EXPECT_FALSE(page0->findChild("text")->getComponent<Text>()->text.empty());
    EXPECT_TRUE(press("nextButton"));
    h.step(kFrame);
    EXPECT_FALSE(page0->activeSelf());
    EXPECT_TRUE(page1->activeSelf());
    // Turning a page stays within the same panel, so i holds at 0. Closing the panel is what
    // raises i to 1, sets time running again and removes the panel's object altogether, not merely
    // hiding it.
    EXPECT_EQ(tutorial->i, 0);
    EXPECT_TRUE(press("closeButton"));
    h.step(kFrame);
    EXPECT_EQ(tutorial->i, 1);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1);
    EXPECT_EQ(h.scene().findIncludingInactive("step0"), nullptr);
}

// Each threshold is bracketed by half a unit: with the blob at 11.5 step1 must not be open, at
// 12.5 it must. The same pairs pin the others near 24, 42 and 100.
TEST_F(TutorialTest, PanelsOpenAtTheirHeightsAndTheLastTwoFollowAtOnceAboveAHundred) {
    profile->setInt("Player", 6);
    Tutorial* tutorial = loadTutorial();
    ASSERT_NE(tutorial, nullptr);
    // Gets past the five-second wait, so that the first panel is open and can be closed before the
    // heights are tried.
    h.stepSeconds(5.2f);
    tutorial->close();  // the first panel
    h.step(kFrame);
    SoftBody* body = player().getComponent<SoftBody>();
    body->setKinematic(true);  // held where the test puts it
    const struct {
        float below, above;
        const char* panel;
    } heights[] = {{11.5f, 12.5f, "step1"}, {23.5f, 24.5f, "step2"}, {41.5f, 42.5f, "step3"}, {99.5f, 100.5f, "step4"}};
    for (const auto& at : heights) {
        player().transform().setPosition({0, at.below, 1});
        h.step(kFrame);
        // The step may be empty or refer to something else at this point; what matters is that
        // this panel is not the open one yet.
        EXPECT_FALSE(tutorial->step && tutorial->step->name() == at.panel) << at.panel;
        player().transform().setPosition({0, at.above, 1});
        h.step(kFrame);
        ASSERT_TRUE(tutorial->step) << at.panel;
        EXPECT_EQ(tutorial->step->name(), at.panel);
        EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
        h.step(kFrame);  // the trigger holds; the same panel stays
        EXPECT_EQ(tutorial->step->name(), at.panel);
        // Closing raises the index, so the next pair in the table is tested against the next
        // panel. After step4 the blob is still at 100.5, which is why step5 opens in the frame
        // that follows.
        tutorial->close();
        h.step(kFrame);
    }
    // Still above 100: the next panel is already open, then the seventh ("Well done!"); closing that
    // one finishes the tutorial.
    ASSERT_TRUE(tutorial->step);
    EXPECT_EQ(tutorial->step->name(), "step5");
    EXPECT_EQ(tutorial->i, 5);
    tutorial->close();
    h.step(kFrame);
    // With seven panels, closing the sixth must not end the tutorial, so the scene is still the
    // same one and "Tut" below is still 0.
    ASSERT_EQ(h.scene().name(), "tutorial");
    ASSERT_TRUE(tutorial->step);
    EXPECT_EQ(tutorial->step->name(), "step6");
    EXPECT_TRUE(tutorial->step->activeInHierarchy());
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    h.step(kFrame);  // its texts are set as it starts
    const Text* words = tutorial->step->findChild("page0")->findChild("text")->getComponent<Text>();
    EXPECT_EQ(words->text.substr(0, 10), "Well done!");
    EXPECT_EQ(profile->getInt("Tut", 0), 0);
    EXPECT_TRUE(press("closeButton"));
    // Two frames let the close take effect and the change of scene happen. Only then is the
    // tutorial marked as done, and the look chosen at the start, 6, is stored again.
    h.step(kFrame, 2);
    EXPECT_EQ(profile->getInt("Tut", 0), 1);
    EXPECT_EQ(profile->getInt("Player", 0), 6);
    EXPECT_EQ(h.scene().name(), "scene 1");
}

// The end is decided by how many panels the scene holds, not by a fixed seven: with one removed,
// closing the sixth finishes the tutorial.
TEST_F(TutorialTest, SixPanelsEndWhenTheSixthIsClosed) {
    Tutorial* tutorial = loadTutorial();
    ASSERT_NE(tutorial, nullptr);
    // Child 6 counts from zero, so this is the seventh panel. It is destroyed immediately so that
    // it is already gone when the loop starts.
    tutorial->object().transform().child(6)->object().destroyImmediate();
    player().getComponent<SoftBody>()->setKinematic(true);
    // 101 lies above the last threshold of 100, so height does not hold back the final panels.
    player().transform().setPosition({0, 101, 1});
    for (int k = 0; k < 6; ++k) {
        // Setting the index and opening by hand skips both the opening wait and the climb, so six
        // rounds are enough to go through k = 0 to 5.
        tutorial->i = k;
        tutorial->openStep();
        tutorial->close();
        h.step(kFrame);
    }
    h.step(kFrame);
    EXPECT_EQ(profile->getInt("Tut", 0), 1);
    EXPECT_EQ(h.scene().name(), "scene 1");
}

// Falling costs height but not progress: the blob returns to x 0, y 0 with its depth of 1 kept,
// and i stays at 1, so the first panel is not shown again.
TEST_F(TutorialTest, AFallenPlayerIsFadedAndPutBackAtTheStart) {
    Tutorial* tutorial = loadTutorial();
    ASSERT_NE(tutorial, nullptr);
    // The first panel has to be closed before the fall, because time stands still until then.
    h.stepSeconds(5.2f);
    tutorial->close();
    h.step(kFrame);
    player().transform().setPosition({1, -5, 1});
    h.step(kFrame);
    Animation* fade = tutorial->fade.get();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->isPlaying("Fade"));
    SoftBody* body = player().getComponent<SoftBody>();
    // The body is switched off while the fade plays and is on again, but kinematic, once the blob
    // has been put back. A kinematic body stays where it was placed instead of falling again.
    EXPECT_FALSE(body->enabled());
    h.stepSeconds(0.45f);
    const Vec3 p = player().transform().position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    EXPECT_FLOAT_EQ(p.z, 1);
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(tutorial->i, 1);
}

// The risk in a restart is that the second tutorial reads the temporary look 1 as the player's
// choice. Here playerI must be 3 again in the new instance although the profile once more holds 1.
TEST_F(TutorialTest, RedoStartsAgainWithThePlayersChosenLookKept) {
    profile->setInt("Player", 3);
    Tutorial* tutorial = loadTutorial();
    ASSERT_NE(tutorial, nullptr);
    // A Ref turns false when its object is destroyed, so it can tell the old instance from the new
    // one where comparing raw pointers could not.
    const Ref<Tutorial> first(*tutorial);
    EXPECT_TRUE(press("redoButton"));
    h.step(kFrame, 2);
    Tutorial* again = h.scene().findComponent<Tutorial>();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(first) << "a new tutorial, not the first one";  // (a new one may lie at the same address)
    EXPECT_EQ(again->playerI, 3);
    EXPECT_EQ(profile->getInt("Player", 0), 1) << "the tutorial's blob still wears look 1";
    // Leaving through open() puts the chosen look back, which the stored 3 confirms a frame later.
    again->open();
    h.step(kFrame);
    EXPECT_EQ(profile->getInt("Player", 0), 3);
}

// However the tutorial is left, the look the player chose is the stored one afterwards.
TEST_F(TutorialTest, LeavingTheTutorialAnyWayKeepsTheChosenLook) {
    // One way out of the tutorial: a name for failure messages and the action that leaves it.
    struct Exit {
        const char* name;
        std::function<void()> leave;
    };
    const Exit exits[] = {
        {"restart, then home",
         [this] {
             press("redoButton");
             h.step(kFrame, 2);
             h.engine().scenes().load("scene 1");
         }},
        {"the pause menu's home",
         [this] {
             h.engine().input().pressBack();
             h.engine().input().releaseBack();
             // Twenty frames give the pause menu time to come up before its button is looked for.
             h.step(kFrame, 20);
             // A fatal assertion returns from the lambda alone, so the loop below still goes on to
             // its own checks for this exit.
             ASSERT_TRUE(press("homeButton"));
         }},
        {"quitting (the scene is unloaded)", [this] { h.engine().scenes().unloadAll(); }},
    };
    for (const Exit& exit : exits) {
        // The profile is shared by the three rounds, so the choice is written anew before each
        // load.
        profile->setInt("Player", 5);
        ASSERT_NE(loadTutorial(), nullptr);
        // One second is well inside the five-second wait, so the tutorial is left before its first
        // panel opens.
        h.stepSeconds(1);
        ASSERT_EQ(profile->getInt("Player", 0), 1) << exit.name;
        exit.leave();
        h.step(kFrame);
        EXPECT_NE(h.engine().scenes().currentName(), "tutorial") << exit.name;
        EXPECT_EQ(profile->getInt("Player", 0), 5) << exit.name;
        // Leaving early must not count as finishing, so "Tut" stays 0.
        EXPECT_EQ(profile->getInt("Tut", 0), 0) << exit.name;
    }
}

// A game killed mid-tutorial never unloads its scene: the look it kept is put back at the next launch.
TEST(TutorialKilledTest, TheNextLaunchPutsTheChosenLookBack) {
    // The store needs a real file here, because the second launch opens a copy of what the first
    // one wrote. Leftovers from an earlier run, companion files included, are removed so that old
    // values cannot satisfy the checks.
    const std::string path = testing::TempDir() + "tutorial-killed.db";
    for (const char* part : {"", "-wal", "-shm", ".killed", ".killed-wal", ".killed-shm"})
        std::remove((path + part).c_str());
    {
        test::SceneHarness h;
        test::RunServices services{h};
        services.profile = ProfileStore::open(path, h.log());
        services.provideTo(h.engine());
        services.profile->setInt("Player", 4);
        h.engine().scenes().registerScene("tutorial", buildTutorialScene);
        h.engine().scenes().loadNow("tutorial");
        h.step(kFrame);
        // A kill leaves the file as it is now: a copy of it (with its log) is what the next launch opens.
        for (const char* part : {"", "-wal"}) {
            // With an error code, copy_file reports a failure instead of throwing, for instance
            // when there is no log file to copy. If the data did not reach the copy, the assertion
            // on look 1 below would catch it.
            std::error_code ec;
            std::filesystem::copy_file(path + part, path + ".killed" + part,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        // The order is essential: unloading writes the chosen look back into the original file, so
        // the copy has to be taken before this.
        h.engine().scenes().unloadAll();  // this copy of the game goes on to quit normally
    }
    test::SceneHarness next;
    auto profile = ProfileStore::open(path + ".killed", next.log());
    // Confirms the state a kill leaves: look 1 is stored as the player's, while the real choice,
    // 4, survives under its own key.
    ASSERT_EQ(profile->getInt("Player", 0), 1);
    ASSERT_EQ(profile->getInt(Tutorial::kChosenLookKey, Tutorial::kNoChosenLook), 4);
    next.engine().provide(*profile);
    next.engine().scenes().registerScene(kStartupSceneName, buildStartupScene);
    next.engine().scenes().loadNow(kStartupSceneName);
    // Loading the startup scene is enough for the repair; no frame is run. The kept look is then
    // reset to kNoChosenLook, so a later launch will not overwrite a newer choice with it.
    EXPECT_EQ(profile->getInt("Player", 0), 4);
    EXPECT_EQ(profile->getInt(Tutorial::kChosenLookKey, 0), Tutorial::kNoChosenLook);
    // The profile is declared after the harness and so is destroyed before it; the scene is
    // unloaded while both exist.
    next.engine().scenes().unloadAll();
}

// Follows the demonstration from start to finish: the scripted taps, the prompt that hands control
// to the player, the first tap, and the end once nothing is left to collect.
TEST_F(TutorialTest, TheDemonstrationTapsTenTimesAndCountsTheCollectedObjects) {
    h.engine().scenes().loadNow("tutorial3");
    h.step(kFrame);
    auto* demo = h.scene().findComponent<Tutorial2>();
    ASSERT_NE(demo, nullptr);
    Vec2 g = h.scene().system<PhysicsWorld>().gravity();
    EXPECT_FLOAT_EQ(g.x, 0);
    EXPECT_FLOAT_EQ(g.y, 0);
    EXPECT_EQ(demo->totalObjs, 8);
    EXPECT_EQ(demo->counter->text, "0/8");
    // The blob stays disabled until the start button is pressed, so the demonstration cannot begin
    // by itself.
    EXPECT_FALSE(demo->player->enabled());
    EXPECT_TRUE(press("startButton"));
    EXPECT_TRUE(demo->player->enabled());
    PullAndRelease* pull = demo->player->object().getComponent<PullAndRelease>();
    // Ten taps 1.5 scaled seconds apart; "now" shows after the tenth.
    h.stepSeconds(1.0f);  // 1.3 scaled seconds (the blob's run sets the time scale 1.3)
    // While the scripted taps run the player's own jump control is off; it comes on with the
    // prompt.
    EXPECT_FALSE(pull->enabled());
    // The loop below is capped at 30 seconds of level time, so a prompt that did not come would
    // fail the test rather than hang it. Ten taps 1.5 apart make 15, the lower bound checked after
    // it.
    const Vec3 start = demo->player->object().transform().position();
    while (!demo->now->activeSelf() && h.engine().time().timeSinceLevelLoad() < 30) h.step(kFrame);
    EXPECT_TRUE(demo->now->activeSelf());
    EXPECT_GE(h.engine().time().timeSinceLevelLoad(), 15.0f);
    EXPECT_TRUE(pull->enabled());
    h.step(kFrame, 30);
    EXPECT_TRUE(demo->now->activeSelf()) << "the prompt waits for the player";
    // The prompt keeps off the blob: put where the prompt is, the blob sends it to the other half.
    Camera* cam = Camera::main(h.scene());
    auto* prompt = demo->now->getComponent<RectTransform>();
    ASSERT_TRUE(cam && prompt);
    // Taken before the blob moves, so the prompt's old half can be compared with the new one. Its
    // centre, turned into a world point, is the spot where the blob covers it.
    const FloatRect before = prompt->screenRect();
    const Vec3 under = cam->screenToWorldPoint({before.center().x, before.center().y, 0});
    demo->player->object().getComponent<SoftBody>()->setPosition({under.x, under.y});
    h.step(kFrame);
    const Vec3 blob = cam->worldToScreenPoint(demo->player->object().transform().position());
    EXPECT_FALSE(prompt->screenRect().contains({blob.x, blob.y}));
    // Each comparison yields which half the rectangle's lower edge is in, 960 being the middle of
    // the 1920-high screen; the two must differ.
    EXPECT_NE(prompt->screenRect().y > 960, before.y > 960) << "the prompt moved to the other half";
    h.engine().input().pressFinger(0, {900, 300});
    h.step(kFrame);
    h.engine().input().releaseFinger(0, {900, 300});
    h.step(kFrame);
    EXPECT_FALSE(demo->now->activeSelf()) << "the player's first tap takes the prompt away";
    EXPECT_GT(distance(demo->player->object().transform().position(), start), 0.3f);
    // Collecting all of them (here: removing them) celebrates and goes home.
    for (const char* tag : {"Coin", "Explosion"})
        for (SceneObject* o : h.scene().findWithTag(tag)) o->destroy();
    // An object removed from the scene counts as collected, whoever removed it, so destroying all
    // eight takes the counter from "0/8" to "8/8".
    h.step(kFrame, 2);
    EXPECT_EQ(demo->counter->text, "8/8");
    EXPECT_TRUE(demo->particleEffect->isPlaying());
    EXPECT_TRUE(logged("Chiusura Tutorial"));
    // The end comes in two stages: the first log line appears with the particles, the second only
    // after a pause, by which time the home scene is loaded.
    h.stepSeconds(4.2f);
    EXPECT_TRUE(logged("Chiudo Tutorial"));
    EXPECT_EQ(h.scene().name(), "scene 1");
}

// In the demonstration's box the blob reaches the top of the screen, where the first-time hints' banner
// shows: the banner moves to the bottom while the blob is up there, and back when the blob comes down.
TEST_F(TutorialTest, TheHintsBannerKeepsClearOfTheBlob) {
    h.engine().scenes().loadNow("tutorial3");
    h.step(kFrame);
    ASSERT_TRUE(press("startButton"));
    SceneObject* banner = h.scene().findIncludingInactive("hintPanel");
    Camera* cam = Camera::main(h.scene());
    auto* body = player().getComponent<SoftBody>();
    ASSERT_TRUE(banner && cam && body);
    auto blobOnScreen = [&] {
        const Vec3 p = cam->worldToScreenPoint(player().transform().position());
        return Vec2{p.x, p.y};
    };
    // Takes a height in screen pixels and finds the world point for it at the middle column, 540.
    // The frame that follows lets the banner react to the new position.
    auto putBlobAt = [&](float screenY) {
        const Vec3 w = cam->screenToWorldPoint({540, screenY, 0});
        body->setPosition({w.x, w.y});
        h.step(kFrame);
    };
    // Screen heights grow upward here, so 1920 - 300 = 1620 is near the top and 300 is near the
    // bottom, on either side of the middle at 960.
    putBlobAt(1920 - 300);                                                // where the banner shows
    ASSERT_TRUE(InformationElementsManager::checkIfFirst(h.scene(), 3));  // one the box has not shown
    h.step(kFrame);
    const FloatRect low = banner->getComponent<RectTransform>()->screenRect();
    EXPECT_FALSE(low.contains(blobOnScreen()));
    EXPECT_LT(low.yMax(), 960) << "the banner moved to the bottom half";
    putBlobAt(300);  // down where it is now
    h.step(kFrame);
    const FloatRect high = banner->getComponent<RectTransform>()->screenRect();
    EXPECT_FALSE(high.contains(blobOnScreen()));
    EXPECT_GT(high.y, 960) << "the banner went back to the top";
}

// With nothing to collect, zero of zero is already complete, so the closing starts in the first
// frame instead of waiting for a pickup. The component also has to manage with its particle effect
// as the one link the test sets.
TEST_F(TutorialTest, ADemonstrationWithNothingToCollectFinishesAtOnce) {
    h.load(
        [](Scene& s) {
            SceneObject& o = s.createObject("Tutorial2");
            auto& demo = o.addComponent<Tutorial2>();
            SceneObject& fx = o.createChild("particleEffect");
            auto& ps = fx.addComponent<ParticleSystem>();
            // Without this the effect could start by itself, and isPlaying would not show that the
            // demonstration started it. The duration of 10 keeps it playing when it is checked a
            // frame later.
            ps.main.playOnAwake = false;
            ps.main.duration = 10;
            demo.particleEffect = ps;
        },
        "tutorial3");
    h.step(kFrame);
    auto* demo = h.scene().findComponent<Tutorial2>();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->totalObjs, 0);
    EXPECT_TRUE(demo->particleEffect->isPlaying());
    EXPECT_TRUE(demo->closing());
    EXPECT_TRUE(logged("Chiusura Tutorial"));
}

}  // namespace
}  // namespace gloom

/*
 * Builds the home, run, loading and credits menus in a harness, presses buttons by object name and
 * checks what is visible, what the profile holds and which scene is current. Settings are written
 * to the profile before a scene opens, because the menus read them as they start. FirstTime
 * matters most: without it the home screen moves on to tutorial3 at its first step. Button presses
 * act on panels at once, while scene changes and the exit dialog need harness steps before they
 * can be checked.
 */
#include <gtest/gtest.h>

#include "content/scenes/CreditsScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/screens/MenuPanels.h"
#include "frontend/AudioManager.h"
#include "frontend/ButtonManager.h"
#include "frontend/MenuHarness.h"
#include "frontend/Stars.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "world/MultiplayerManager.h"
#include "world/ResetManager.h"

namespace gloom {
namespace {

using test::MenuHarness;

// The result is true only for an existing, visible object whose button accepts the press, so
// ASSERT_TRUE(press(...)) also proves that the button was on show. A Button pointer can be
// non-null only when the object was found, so o needs no check of its own in the last line.
bool press(Scene& scene, const std::string& name) {
    SceneObject* o = scene.findIncludingInactive(name);
    Button* b = o ? o->getComponent<Button>() : nullptr;
    return b && o->activeInHierarchy() && b->press();
}

// Visibility includes the parents: an active object under a hidden panel counts as not shown. A
// name that exists nowhere gives false as well, so EXPECT_FALSE alone does not prove that the
// object was built.
bool shown(Scene& scene, const std::string& name) {
    SceneObject* o = scene.findIncludingInactive(name);
    return o && o->activeInHierarchy();
}

// Has the form of a scene builder, so registerScene can run it afresh at every load of "scene 1".
void buildHome(Scene& s) {
    SceneObject& canvas = s.createObject("homeCanvas");
    canvas.addComponent<Canvas>();
    addHomeMenus(s, canvas);
}

TEST(MenuPanelsTest, HomeMenusOnAFreshProfileGoToTheFirstTutorial) {
    MenuHarness h;
    h.engine().scenes().registerScene("scene 1", buildHome);
    h.engine().scenes().loadNow("scene 1");
    h.step();
    EXPECT_EQ(h.current(), "tutorial3");
    // The second load uses the same profile, so staying here shows that the first visit left its
    // mark. Three steps leave time for an unwanted redirect to show.
    h.engine().scenes().loadNow("scene 1");
    h.step(1.0f / 60, 3);
    EXPECT_EQ(h.current(), "scene 1");
}

TEST(MenuPanelsTest, HomeButtonsDriveTheSwitchesPanelsAndLinks) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    test::RecordingLinks links;
    // Provided before the scene opens, so the menus' links end up in this list instead of leaving
    // the test.
    h.engine().provide<LinkOpener>(links);
    Scene& s = h.open("scene 1", buildHome);
    h.step();

    // Two players: off on a fresh profile, as the run plays; a press stores two players.
    EXPECT_EQ(s.find("multiText")->getComponent<Text>()->text, "Single player");
    EXPECT_EQ(s.find("buttonMultiplayer")->getComponent<UiImage>()->color, ButtonManager::kMultiplayerOff);
    ASSERT_TRUE(press(s, "buttonMultiplayer"));
    // The default of -1 is neither of the switch's values, so a key that was never written cannot
    // pass.
    EXPECT_EQ(h.profile().getInt("Multi", -1), 1);
    EXPECT_EQ(s.find("multiText")->getComponent<Text>()->text, "Multiplayer");
    EXPECT_EQ(s.find("buttonMultiplayer")->getComponent<UiImage>()->color, ButtonManager::kMultiplayerOn);

    // Sound: the off button shows while the sound is on.
    EXPECT_TRUE(shown(s, "buttonOff"));
    EXPECT_FALSE(shown(s, "buttonOn"));
    // Pressing one sound button has to reveal the other: the later press of buttonOn fails if it
    // is still hidden.
    ASSERT_TRUE(press(s, "buttonOff"));
    EXPECT_EQ(h.audio().globalVolume(), 0.0f);
    EXPECT_EQ(h.profile().getInt("Volume", -1), 0);
    ASSERT_TRUE(press(s, "buttonOn"));
    EXPECT_EQ(h.audio().globalVolume(), 1.0f);

    // Rating question, its second step and the store link.
    EXPECT_FALSE(shown(s, "rate"));
    ASSERT_TRUE(press(s, "rateButton"));
    EXPECT_TRUE(shown(s, "question"));
    ASSERT_TRUE(press(s, "goodButton"));
    EXPECT_TRUE(shown(s, "rateStep2"));
    EXPECT_FALSE(shown(s, "question"));
    // Closes the whole rating panel and opens the store link, which becomes the first entry in the
    // list checked at the end.
    ASSERT_TRUE(press(s, "rateUsButton"));
    EXPECT_FALSE(shown(s, "rate"));
    ASSERT_TRUE(press(s, "rateButton"));
    EXPECT_TRUE(shown(s, "question")) << "opens on the question again";
    ASSERT_TRUE(press(s, "badButton"));
    EXPECT_FALSE(shown(s, "rate"));
    EXPECT_TRUE(shown(s, "go")) << "a 'not yet' leads to the form";
    ASSERT_TRUE(press(s, "star3"));
    EXPECT_TRUE(shown(s, "go")) << "a star leaves room for a comment";
    EXPECT_EQ(s.findIncludingInactive("ratingForm")->getComponent<Stars>()->s, 3);
    EXPECT_FALSE(h.log().contains("No HTTP client")) << "and sends nothing";
    ASSERT_TRUE(press(s, "closeButton"));
    EXPECT_FALSE(shown(s, "go"));

    // Credits, code panel, Instagram.
    ASSERT_TRUE(press(s, "creditsButton"));
    EXPECT_TRUE(shown(s, "more"));
    ASSERT_TRUE(press(s, "closeCreditButton"));
    EXPECT_FALSE(shown(s, "more"));
    ASSERT_TRUE(press(s, "codeButton"));
    EXPECT_TRUE(shown(s, "codeInput"));
    ASSERT_TRUE(press(s, "instagramButton"));
    EXPECT_TRUE(h.log().contains("Insta gloomhop"));
    ASSERT_TRUE(press(s, "storeButton"));
    // The links in the order of the presses: rateUsButton, instagramButton, storeButton. Comparing
    // the whole list also shows that no other button in this test opened one.
    EXPECT_EQ(links.links,
              (std::vector<std::string>{"https://store.example/app/gloomhop", "https://insta.example/gloomhop/",
                                        "https://store.example/app/gloomhop"}));
}

// The home switch and the run read "Multi" alike, whatever is stored (or nothing).
TEST(MenuPanelsTest, TheTwoPlayerSwitchSaysWhatTheRunWillDo) {
    // Here -1 means that nothing is stored. Both -1 and 0 must give one player, 1 and 7 two, so
    // any positive number counts and not just the 1 that the switch writes.
    for (int stored : {-1, 0, 1, 7}) {
        MenuHarness h;
        h.profile().setInt("FirstTime", 1);
        if (stored >= 0) h.profile().setInt("Multi", stored);
        Scene& s = h.open("scene 1", buildHome);
        h.step();
        // The run's own reading of the key, compared with the label first and then with the
        // expected rule, so the two cannot agree on a wrong answer.
        const bool runHasTwoPlayers = MultiplayerManager::multiStored(s);
        EXPECT_EQ(s.find("multiText")->getComponent<Text>()->text, runHasTwoPlayers ? "Multiplayer" : "Single player")
            << stored;
        EXPECT_EQ(runHasTwoPlayers, stored > 0) << stored;
    }
}

TEST(MenuPanelsTest, BackKeyOpensTheExitDialogAndStayClosesIt) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    Scene& s = h.open("scene 1", buildHome);
    h.step();
    EXPECT_FALSE(shown(s, "quitButton"));
    // Press and release both happen before the next step, so the key must register even when it is
    // tapped within a single frame.
    h.engine().input().pressBack();
    h.engine().input().releaseBack();
    h.step();
    // Eleven steps of 0.1 make 1.1 seconds, enough for the dialog to finish opening; closing gets
    // the same time below.
    h.step(0.1f, 11);
    ASSERT_TRUE(shown(s, "quitButton"));
    ASSERT_TRUE(press(s, "stayButton"));
    h.step(0.1f, 11);
    EXPECT_FALSE(shown(s, "quitButton"));
    EXPECT_FALSE(shown(s, "dim"));
}

TEST(MenuPanelsTest, AHomeCodePanelIsKeptWhenTheSceneHasOne) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    ButtonManager* buttons = nullptr;
    SceneObject* code = nullptr;
    h.open("scene 1", [&](Scene& s) {
        // The scene's own panel has to exist before addHomeMenus runs, since that call decides
        // whether to build another. It is inactive, so a lookup limited to active objects would
        // miss it.
        code = &s.createObject("code");
        code->createChild("shopCodePanel");
        code->setActive(false);
        SceneObject& canvas = s.createObject("homeCanvas");
        canvas.addComponent<Canvas>();
        buttons = &addHomeMenus(s, canvas);
    });
    h.step();
    EXPECT_EQ(buttons->code.get(), code);
    // The home version of the panel contains codeInput, so its absence shows that no second panel
    // was built beside the existing one.
    EXPECT_EQ(h.engine().scene()->findIncludingInactive("codeInput"), nullptr);
}

TEST(MenuPanelsTest, RunRevivalWritesTheSnapshotLinesAndReloadsTheRun) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    h.profile().setInt("Heart", 3);
    ButtonManager* buttons = nullptr;
    SceneObject* player = nullptr;
    h.open("gameE0", [&](Scene& s) {
        player = &s.createObject("Player");
        buttons = &addRunMenus(s, *player);
        // Created in a different order from the expected lines, which shows that the snapshot
        // groups objects by kind: coins, explosions, chests, then bricks.
        const std::pair<const char*, Vec3> objects[] = {
            {"Brick", {-2, 30.5f, 0}}, {"Coin", {1.25f, 3.5f, 0}}, {"Chest", {1.5f, 20, 2}}, {"Explosion", {0, 7, 0}}};
        for (const auto& [tag, at] : objects) {
            SceneObject& o = s.createObject(tag);
            o.setTag(tag);
            o.transform().setPosition(at);
        }
    });
    // Moved after the scene is open, so the saved height must come from the player's position at
    // the moment of revival. 12.75 is exact in a float and can be compared with ==.
    player->transform().setPosition({0.3f, 12.75f, 0});
    h.step();
    buttons->resetLife();
    const std::string snapshot = h.profile().getString("TempLvl", "none");
    // Each line is a kind code, a slash and the position with two decimals, so a coin at 1.25,
    // 3.5, 0 becomes "c/(1.25, 3.50, 0.00)".
    EXPECT_EQ(snapshot, "c/(1.25, 3.50, 0.00)\nx/(0.00, 7.00, 0.00)\nch/(1.50, 20.00, 2.00)\nb/(-2.00, 30.50, 0.00)\n");
    // Reads a written line back, tying the writer's format to the reader's: "ch/" must be taken as
    // a chest and not as the "c/" of a coin.
    const auto chest = readSnapshotLine("ch/(1.50, 20.00, 2.00)");
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->kind, SnapshotKind::Chest);
    // One heart pays for the revival: 3 - 1 = 2.
    EXPECT_EQ(h.profile().getInt("Heart", 0), 2);
    EXPECT_EQ(h.profile().getFloat("TempHeight", 0), 12.75f);
    // The reload replaces the scene, so player and buttons must not be used after this step. The
    // two completed loads are the opening and the reload.
    h.step();
    EXPECT_EQ(h.engine().scenes().loadsCompleted(), 2);
}

// Play on the home screen: the loading screen shows the background load, then the run (or the first
// tutorial) replaces it.
TEST(MenuPanelsTest, PlayGoesThroughTheLoadingScreenToTheTutorialOrTheRun) {
    // With Tut at 0 Play must end in the tutorial, with 1 in gameE0.
    for (int tut : {0, 1}) {
        MenuHarness h;
        h.profile().setInt("FirstTime", 1);
        h.profile().setInt("Tut", tut);
        h.engine().scenes().registerScene(kLoadingSceneName, buildLoadingScene);
        Scene& home = h.open("scene 1", buildHome);
        h.step(0.1f);
        home.findComponent<ButtonManager>()->Play();
        h.step(0.1f);
        ASSERT_EQ(h.current(), kLoadingSceneName);
        // Fetched again because the home scene has been replaced; the reference called home must
        // not be used from here on.
        Scene& s = *h.engine().scene();
        h.step(0.1f);
        for (const char* name : {"percent", "percentShadow", "percentSmall"}) {
            EXPECT_EQ(s.find(name)->getComponent<Text>()->text, "0%") << name;
        }
        h.step(0.1f);
        EXPECT_EQ(s.find("percent")->getComponent<Text>()->text, "16%");
        h.step(0.1f, 5);
        EXPECT_EQ(h.current(), tut ? "gameE0" : "tutorial");
    }
}

TEST(MenuPanelsTest, CreditsSceneGoesBackHome) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    Scene& s = h.open(kCreditsSceneName, buildCreditsScene);
    h.step();
    EXPECT_TRUE(h.log().contains("Crediti Aperti"));
    // The press only requests the change of scene; the step after it lets the home scene become
    // current.
    ASSERT_TRUE(press(s, "closeButton"));
    h.step();
    EXPECT_EQ(h.current(), "scene 1");
}

}  // namespace
}  // namespace gloom

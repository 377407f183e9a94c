/*
 * Runs the loading screen, the sound switch, the credits and the dialog in a menu harness and
 * checks texts, scenes, volume, profile and log. Profile values and the time scale are set before
 * the scene opens, so the components meet them when they start. Frame lengths matter in the
 * loading tests, because the figure is held back both by the time passed and by the load's own
 * progress.
 */
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "frontend/AudioManager.h"
#include "frontend/CreditManager.h"
#include "frontend/Dialog.h"
#include "frontend/LoadingManager.h"
#include "platform/anim/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"

namespace gloom {
namespace {

using test::MenuHarness;

// These point into the open scene and must not be read once the next scene has replaced it, so the
// tests look at the current scene first.
struct Loading {
    LoadingManager* manager = nullptr;
    std::vector<Text*> texts;
};

Loading buildLoading(Scene& s) {
    Loading l;
    SceneObject& root = s.createObject("loading");
    l.manager = &root.addComponent<LoadingManager>();
    // One text more than the manager fills, each starting as "-", so that an untouched text can be
    // told from one showing 0%.
    for (int i = 0; i < 4; ++i) {
        Text& t = root.createChild("percent" + std::to_string(i)).addComponent<Text>();
        t.text = "-";
        l.texts.push_back(&t);
        l.manager->_texts.emplace_back(t);
    }
    return l;
}

// The figure follows the background load (ready at 0.9) without running ahead of it, rising at most
// 100 % in kFastestFill seconds, on the first three texts; the next scene comes once it shows 100 %.
TEST(LoadingManagerTest, ShowsTheBackgroundLoadFillingOnThreeTexts) {
    MenuHarness h;
    h.profile().setInt("Tut", 1);
    Loading l;
    h.open("loading", [&](Scene& s) { l = buildLoading(s); });
    int last = -1, frames = 0;
    // The limit of 120 frames ends the test if the next scene never comes.
    while (h.current() == "loading" && frames < 120) {
        h.step(1.0f / 60);
        ++frames;
        // This step may have replaced the scene, and the texts with it, so they are not read after
        // that.
        if (h.current() != "loading") break;
        // stoi stops at the first character that is not a digit, so the percent sign does no harm.
        const int shown = std::stoi(l.texts[0]->text);
        EXPECT_GE(shown, last) << frames;
        // 0.6 s is 36 frames of 1/60 s. At frame 18 the limit is 18 * 100 / 36 + 1 = 51, where the
        // 1 leaves room for rounding.
        EXPECT_LE(shown, frames * 100 / 36 + 1) << "no faster than 0.6 s for all of it";
        EXPECT_EQ(l.texts[2]->text, l.texts[0]->text);
        EXPECT_EQ(l.texts[3]->text, "-") << "only the first three";
        last = shown;
    }
    EXPECT_GE(last, 97) << "the last figure before the run replaces it";
    EXPECT_EQ(h.current(), "gameE0");
    // 36 frames to fill and about one more for the change of scene, give or take two.
    EXPECT_NEAR(frames, 37, 2);
}

TEST(LoadingManagerTest, GoesToTheTutorialUntilItIsDoneThenToTheRun) {
    struct Case {
        int tut;  // -1: absent
        const char* next;
    };
    for (const Case& c : {Case{-1, "tutorial"}, Case{0, "tutorial"}, Case{1, "gameE0"}, Case{3, "gameE0"}}) {
        MenuHarness h;
        // For -1 nothing is written, so the key is really absent and not stored as -1.
        if (c.tut >= 0) h.profile().setInt("Tut", c.tut);
        Loading l;
        h.open("loading", [&](Scene& s) { l = buildLoading(s); });
        h.step(0.1f, 5);
        EXPECT_EQ(h.current(), "loading") << c.tut;
        // The first step shows 0, so five steps count as 0.4 s, and 0.4 / 0.6 is 66.7 %, cut to
        // 66. Two more steps reach 0.6 s, and the scene changes.
        EXPECT_EQ(l.texts[0]->text, "66%");
        h.step(0.1f, 2);
        EXPECT_EQ(h.current(), c.next) << c.tut;
    }
}

// Slow frames: the load itself is the slower one, and the figure is its progress.
TEST(LoadingManagerTest, SlowFramesShowTheLoadsOwnProgress) {
    MenuHarness h;
    h.profile().setInt("Tut", 1);
    Loading l;
    h.open("loading", [&](Scene& s) { l = buildLoading(s); });
    std::vector<std::string> shown;
    for (int frame = 0; frame < 4; ++frame) {
        // A frame this long would allow about 41 % more each time, so the steps of 33 below come
        // from the load and not from the time limit.
        h.step(0.25f);
        if (h.current() == "loading") shown.push_back(l.texts[0]->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "33%", "66%"}));
    EXPECT_EQ(h.current(), "gameE0") << "replaced as soon as it is ready, on the fourth frame";
}

TEST(LoadingManagerTest, APausedGameStillLoads) {
    MenuHarness h;
    h.profile().setInt("Tut", 1);
    // Scaled time stands still at 0, so the figure has to rise on unscaled time. Three steps give
    // 0.2 / 0.6 = 33 %, as they would in a running game.
    h.engine().time().setTimeScale(0);
    Loading l;
    h.open("loading", [&](Scene& s) { l = buildLoading(s); });
    h.step(0.1f, 3);
    EXPECT_EQ(l.texts[0]->text, "33%");
    h.step(0.1f, 10);
    EXPECT_EQ(h.current(), "gameE0");
}

TEST(AudioManagerTest, SoundSwitchSetsTheGlobalVolumeStoresItAndShowsTheOtherButton) {
    struct Case {
        int stored;  // -1: absent
        bool on;
    };
    // Only an absent key or 1 means sound on; 2 counts as off, just like 0.
    for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        MenuHarness h;
        if (c.stored >= 0) h.profile().setInt("Volume", c.stored);
        AudioManager* sound = nullptr;
        SceneObject *on = nullptr, *off = nullptr;
        h.open("scene 1", [&](Scene& s) {
            SceneObject& root = s.createObject("AudioManager");
            sound = &root.addComponent<AudioManager>();
            on = &root.createChild("buttonOn");
            off = &root.createChild("buttonOff");
            sound->buttonOn = *on;
            sound->buttonOff = *off;
        });
        h.step();
        EXPECT_EQ(h.audio().globalVolume(), c.on ? 1.0f : 0.0f) << c.stored;
        // Starting also writes the state back: an absent key becomes 1 and a stored 2 becomes 0.
        EXPECT_EQ(h.profile().getInt("Volume", -1), c.on ? 1 : 0) << c.stored;
        // The visible button is the one that would change the state, so buttonOff shows while the
        // sound is on.
        EXPECT_EQ(off->activeSelf(), c.on) << c.stored;
        EXPECT_EQ(on->activeSelf(), !c.on) << c.stored;

        // No step follows, so the volume, the profile and both buttons have to change within the
        // call.
        sound->switchVolume();
        EXPECT_EQ(h.audio().globalVolume(), c.on ? 0.0f : 1.0f) << c.stored;
        EXPECT_EQ(h.profile().getInt("Volume", -1), c.on ? 0 : 1) << c.stored;
        EXPECT_EQ(off->activeSelf(), !c.on) << c.stored;
        EXPECT_EQ(on->activeSelf(), c.on) << c.stored;
    }
}

TEST(AudioManagerTest, WithoutTheOffButtonOnlyTheVolumeChanges) {
    MenuHarness h;
    AudioManager* sound = nullptr;
    SceneObject* on = nullptr;
    h.open("scene 1", [&](Scene& s) {
        SceneObject& root = s.createObject("AudioManager");
        sound = &root.addComponent<AudioManager>();
        on = &root.createChild("buttonOn");
        sound->buttonOn = *on;
    });
    h.step();
    // Nothing is stored, so the sound started on and the 0 below comes from this call.
    sound->switchVolume(false);
    EXPECT_EQ(h.audio().globalVolume(), 0.0f);
    EXPECT_TRUE(on->activeSelf());
}

TEST(AudioManagerTest, PlaysClipsByIndexAndIgnoresOthers) {
    MenuHarness h;
    AudioManager* sound = nullptr;
    h.open("scene 1", [&](Scene& s) {
        SceneObject& root = s.createObject("AudioManager");
        sound = &root.addComponent<AudioManager>();
        sound->soundSource = root.addComponent<AudioSource>();
        for (const char* name : {"a", "b"}) {
            sound->audioClips.push_back(std::make_shared<AudioClip>(AudioClip{name, 100, {0, 0, 0}}));
        }
    });
    h.step();
    // There are two clips, so 2 and 7 lie past the end and -1 before the start. They are skipped
    // without stopping the later ones, and 1 and 0 play in the order asked.
    for (int i : {1, 2, 0, -1, 7}) sound->playAudio(i);
    EXPECT_EQ(h.audio().clipNames(), (std::vector<std::string>{"b", "a"}));
}

TEST(CreditManagerTest, LogsOpeningAndTheTimeScaleThenGoesHome) {
    MenuHarness h;
    h.engine().time().setTimeScale(1.3f);
    CreditManager* credits = nullptr;
    h.open("credits", [&](Scene& s) { credits = &s.createObject("credits").addComponent<CreditManager>(); });
    // The opening is logged once and the time scale once per frame, so two steps leave two lines
    // of 1.3 after it.
    h.step(1.0f / 60, 2);
    const auto& lines = h.log().lines();
    // size() is unsigned, so with fewer than three lines size() - 3 would wrap around to a huge
    // index.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3].text, "Crediti Aperti");
    EXPECT_EQ(lines[lines.size() - 2].text, "1.3");
    EXPECT_EQ(lines.back().text, "1.3");
    credits->close();
    h.step();
    EXPECT_EQ(h.current(), "scene 1");
}

TEST(DialogTest, PlacesACopyOfItsTemplateAndLogsIt) {
    MenuHarness h;
    Dialog* dialog = nullptr;
    h.open("scene 1", [&](Scene& s) {
        dialog = &s.createObject("dialogs").addComponent<Dialog>();
        dialog->UI = Template{"QuitDialog", [](SceneObject& root) { root.createChild("yes"); }};
    });
    h.step();
    // The string passed in does not change what is placed: both calls give a separate copy of the
    // template, even with an empty string.
    SceneObject* first = dialog->dialog("ignored");
    SceneObject* second = dialog->dialog("");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "QuitDialog");
    EXPECT_TRUE(first->findChild("yes"));
    EXPECT_TRUE(h.log().contains("QuitDialog"));
    // Without a template there is nothing to copy and the result is null, so callers have to check
    // it.
    dialog->UI = {};
    EXPECT_EQ(dialog->dialog("x"), nullptr);
}

}  // namespace
}  // namespace gloom

/*
 * Drives the menu's button handler through small scenes built by hand, and checks what each button
 * leaves behind in the stored profile, the log, the animations and the current scene. A test opens
 * a scene, steps once so that the components start, calls a button method and steps again where
 * the result needs a frame, as scene loads do. Most tests store "FirstTime" as 1 first, because
 * otherwise the home scene would send the player to the tutorial.
 */
#include <gtest/gtest.h>

#include "MenuHarness.h"
#include "frontend/ButtonManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {
namespace {

using test::MenuHarness;

// A one-second clip that shows "card" while its time is above 0.
AnimationClip dialogClip() {
    // The step at 0.01 s makes the end state depend on direction: played forwards the clip ends
    // with the card on, and played backwards it ends at time 0 with the card off. The tests read
    // the card to tell open from closed.
    AnimationClip clip("DialogTransition", 1);
    clip.add(AnimationTrack::active("card", AnimationCurve::stepPoints({{0, 0}, {0.01f, 1}})));
    return clip;
}

// Plain pointers into a scene that owns the objects. They are valid only while that scene is
// loaded, so a test that opens another scene needs a new set.
struct Menus {
    ButtonManager* buttons = nullptr;
    Animation* exit = nullptr;
    SceneObject* card = nullptr;
    Text* label = nullptr;
    UiImage* image = nullptr;
};

// Builds the smallest menu the handler can work with. Without the switch, label and image stay
// null in the result and must not be used.
Menus buildMenus(Scene& s, bool withSwitch = true) {
    Menus m;
    SceneObject& root = s.createObject("menus");
    m.buttons = &root.addComponent<ButtonManager>();
    SceneObject& dialog = root.createChild("exit");
    m.card = &dialog.createChild("card");
    // Hidden at the start, so that a visible card can only come from the clip.
    m.card->setActive(false);
    m.exit = &dialog.addComponent<Animation>();
    // The clip finds "card" by its path below the object that holds the animation, so the card has
    // to be a child of the dialog.
    m.exit->addClip(dialogClip());
    m.buttons->exit = *m.exit;
    SceneObject& audio = root.createChild("audio");
    // The order of the two sources counts: the first holds the opening sound and the second the
    // closing one.
    audio.addComponent<AudioSource>().clip = std::make_shared<AudioClip>(AudioClip{"open", 100, {0, 0}});
    audio.addComponent<AudioSource>().clip = std::make_shared<AudioClip>(AudioClip{"close", 100, {0, 0}});
    m.buttons->audio = audio;
    if (withSwitch) {
        SceneObject& sw = root.createChild("buttonMultiplayer");
        m.image = &sw.addComponent<UiImage>();
        m.label = &sw.createChild("multiText").addComponent<Text>();
        m.buttons->buttonMultiplayer = *m.image;
        m.buttons->multiText = *m.label;
    }
    return m;
}

TEST(ButtonManagerTest, FirstLaunchGoesToTheFirstTutorialOnceOnly) {
    MenuHarness h;
    h.open("scene 1", [](Scene& s) { buildMenus(s); });
    h.step();
    EXPECT_EQ(h.profile().getInt("FirstTime", 0), 1);
    EXPECT_EQ(h.current(), "tutorial3");

    // The same profile is still in use, so "FirstTime" is now 1 and the second launch stays home.
    // Three frames leave time for a wrong scene change to show.
    h.open("scene 1", [](Scene& s) { buildMenus(s); });
    h.step(1.0f / 60, 3);
    EXPECT_EQ(h.current(), "scene 1");
}

TEST(ButtonManagerTest, TwoPlayerSwitchShowsAndTogglesTheStoredMode) {
    const Color on = ButtonManager::kMultiplayerOn, off = ButtonManager::kMultiplayerOff;
    EXPECT_EQ(on, (Color{0, 244 / 255.0f, 1, 1}));
    EXPECT_EQ(off, (Color{1, 0, 89 / 255.0f, 1}));
    struct Case {
        int stored;  // -1: absent
        bool shownOn;
        int afterPress;
    };
    // Absent, "Multi" is what the run reads: single player.
    const Case cases[] = {{-1, false, 1}, {1, true, 0}, {7, true, 0}, {0, false, 1}};
    // Any stored value other than 0 counts as on here, and a press writes only 0 or 1. For 7 the
    // label starts as "Multiplayer", the first press stores 0 and the second stores 1, not 7.
    for (const Case& c : cases) {
        MenuHarness h;
        h.profile().setInt("FirstTime", 1);
        if (c.stored >= 0) h.profile().setInt("Multi", c.stored);
        Menus m;
        h.open("scene 1", [&](Scene& s) { m = buildMenus(s); });
        h.step();
        EXPECT_EQ(m.label->text, c.shownOn ? "Multiplayer" : "Single player") << c.stored;
        EXPECT_EQ(m.image->color, c.shownOn ? on : off) << c.stored;
        // The default of -5 is never a stored mode, so it shows that an absent key is still
        // absent.
        EXPECT_EQ(h.profile().getInt("Multi", -5), c.stored >= 0 ? c.stored : -5) << "reading stores nothing";

        m.buttons->multiplayer(true);
        EXPECT_EQ(h.profile().getInt("Multi", -5), c.afterPress) << c.stored;
        EXPECT_EQ(m.label->text, c.afterPress ? "Multiplayer" : "Single player") << c.stored;
        // The argument is true both times and yet the mode flips back, so a press toggles the
        // stored mode and does not store the argument.
        m.buttons->multiplayer(true);
        EXPECT_EQ(h.profile().getInt("Multi", -5), c.afterPress ? 0 : 1) << c.stored;
        EXPECT_EQ(m.image->color, c.afterPress ? off : on) << c.stored;
    }
}

TEST(ButtonManagerTest, NoSwitchMeansNoLabelUpdateAtStart) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    h.open("scene 1", [](Scene& s) { buildMenus(s, false); });
    h.step();
    // Without a switch the start must neither fail nor write the mode.
    EXPECT_EQ(h.profile().getInt("Multi", -5), -5);
    EXPECT_EQ(h.current(), "scene 1");
}

TEST(ButtonManagerTest, BackKeyOpensTheExitDialogOnlyAtHomeAndCloseRunsItBackwards) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    Menus m;
    h.open("scene 1", [&](Scene& s) { m = buildMenus(s); });
    h.step();
    EXPECT_FALSE(m.exit->isPlaying());

    h.engine().input().pressBack();
    h.step();
    EXPECT_FALSE(m.exit->isPlaying()) << "a press alone does nothing";
    h.engine().input().releaseBack();
    h.step();
    ASSERT_TRUE(m.exit->isPlaying());
    EXPECT_EQ(m.exit->currentClip(), "DialogTransition");
    // Twelve steps of 0.1 s are 1.2 s, enough to finish the one-second clip.
    h.step(0.1f, 12);
    EXPECT_FALSE(m.exit->isPlaying());
    EXPECT_TRUE(m.card->activeSelf()) << "open after the clip";

    m.buttons->closeExit();
    EXPECT_EQ(h.audio().clipNames(), std::vector<std::string>{"close"});
    EXPECT_EQ(m.exit->speed("DialogTransition"), -1.0f);
    h.step(0.1f, 12);
    EXPECT_FALSE(m.card->activeSelf()) << "closed after running backwards";

    // Each release plays the opening again, forwards.
    h.engine().input().pressBack();
    // Press and release come with no frame between them, and the release must still be seen. The
    // last close left the clip's speed at -1, so opening has to set it forwards again or the card
    // would stay hidden.
    h.engine().input().releaseBack();
    h.step();
    h.step(0.1f, 12);
    EXPECT_TRUE(m.card->activeSelf());

    // Outside the home scene the back key does nothing.
    Menus run;
    h.open("gameE0", [&](Scene& s) { run = buildMenus(s); });
    h.step();
    h.engine().input().pressBack();
    h.engine().input().releaseBack();
    h.step(1.0f / 60, 3);
    EXPECT_FALSE(run.exit->isPlaying());
    EXPECT_FALSE(run.card->activeSelf());
}

TEST(ButtonManagerTest, ScenesLinksAndQuitGoThroughTheirHooks) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    test::RecordingLinks links;
    // One recorder stands in for both services, so links and quit requests can be read from the
    // same object.
    h.engine().provide<LinkOpener>(links);
    h.engine().provide<QuitRequest>(links);
    Menus m;
    h.open("scene 1", [&](Scene& s) { m = buildMenus(s); });
    h.step();

    m.buttons->rateUs();
    m.buttons->openInsta("gloom hop/../x?y");
    m.buttons->quitExit();
    // The account name must stay a single part of the path, so the space, the slashes and the
    // question mark are escaped while the dots stay. The log keeps the name as it was given.
    EXPECT_EQ(links.links, (std::vector<std::string>{"https://store.example/app/gloomhop",
                                                     "https://insta.example/gloom%20hop%2F..%2Fx%3Fy/"}));
    EXPECT_EQ(links.quits, 1);
    EXPECT_TRUE(h.log().contains("Insta gloom hop/../x?y"));
    EXPECT_TRUE(h.log().contains("Open link https://store.example/app/gloomhop"));
    EXPECT_TRUE(h.log().contains("Quit"));

    m.buttons->Play();  // through the loading screen, which loads the run in the background
    h.step();
    EXPECT_EQ(h.current(), "loading");
}

TEST(ButtonManagerTest, LinksWithoutAnOpenerAreOnlyLogged) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    Menus m;
    h.open("scene 1", [&](Scene& s) { m = buildMenus(s); });
    h.step();
    m.buttons->rateUs();
    m.buttons->quitExit();
    EXPECT_TRUE(h.log().contains("Open link https://store.example/app/gloomhop"));
    // The setting is read at each press, so a change made after the scene has opened counts for
    // the next one.
    h.settings().set("storeUrl", "");
    m.buttons->rateUs();
    EXPECT_TRUE(h.log().contains("Open link: no link set"));
}

TEST(ButtonManagerTest, RevivalRecordsTheSceneAndReloadsTheRun) {
    struct Case {
        // -1 is a real case in this table, so a value far outside it marks the absent key.
        int hearts;  // -1000: absent
        bool revives;
        int heartsAfter;
        float y = 42.25f;
        float resumeAt = 42.25f;
    };
    // No heart, no revival: a heart the player does not have is never spent.
    const Case cases[] = {
        {-1000, true, 4}, {2, true, 1},        {1, true, 0}, {0, false, 0},
        {-1, false, -1},  {3, true, 2, -12, 0}};  // fallen out of the world: it goes on at the bottom of it
    // An absent "Heart" counts as five, so the first revival leaves 4. With 0 or -1 hearts nothing
    // is stored and no scene is loaded. With 3 hearts and a height of -12 the run goes on from 0.
    for (const Case& c : cases) {
        MenuHarness h;
        if (c.hearts != -1000) h.profile().setInt("Heart", c.hearts);
        ButtonManager* buttons = nullptr;
        SceneObject* player = nullptr;
        h.open("gameE0", [&](Scene& s) {
            buttons = &s.createObject("menus").addComponent<ButtonManager>();
            // Writes kind and whole-number position on one line, so the expected snapshot can be
            // compared as plain text.
            buttons->snapshotLine = [](std::string_view kind, Vec3 p) {
                return std::string(kind) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                       std::to_string(static_cast<int>(p.y)) + "\n";
            };
            player = &s.createObject("Player");
            buttons->playerManager = *player;
            // Creation order differs from the order of the groups.
            const std::pair<const char*, Vec3> objects[] = {
                {"Brick", {9, 9, 0}}, {"Coin", {1, 2, 0}},      {"JumpTrack", {7, 7, 0}}, {"Chest", {5, 5, 0}},
                {"Coin", {3, 4, 0}},  {"Explosion", {6, 6, 0}}, {"Platform", {8, 8, 0}}};
            for (const auto& [tag, at] : objects) {
                SceneObject& o = s.createObject(tag);
                o.setTag(tag);
                o.transform().setPosition(at);
            }
        });
        h.profile().setInt("FirstTime", 1);
        player->transform().setPosition({0.5f, c.y, 0});
        // This frame lets the handler note the player's position. It has to come before the player
        // is destroyed, as resetLife() then has only the noted height to store.
        h.step();
        h.engine().scene()->destroy(*player);  // the run has ended: the last position stays
        h.step();
        // Cleared so that the lines counted further down come from resetLife() alone.
        h.log().clear();
        buttons->resetLife();
        if (!c.revives) {
            EXPECT_EQ(h.profile().getString("TempLvl", "none"), "none");
            EXPECT_EQ(h.profile().getInt("Heart", 99), c.heartsAfter);
            h.step();
            // Still 1, the load made by open() itself: a refused revival must not start the run
            // again.
            EXPECT_EQ(h.engine().scenes().loadsCompleted(), 1);
            continue;
        }
        // The groups come in a fixed order: coins, explosions, chests, jump tracks, bricks. Within
        // a group the order of creation holds, so the coin at 1,2 comes before the one at 3,4. The
        // platform has no line in the snapshot.
        EXPECT_EQ(h.profile().getString("TempLvl", "none"), "c@1,2\nc@3,4\nx@6,6\nch@5,5\nj@7,7\nb@9,9\n");
        EXPECT_EQ(h.profile().getInt("Heart", 99), c.heartsAfter) << c.hearts;
        // 42.25 has an exact binary form, so it can be compared for equality after being stored
        // and read back.
        EXPECT_EQ(h.profile().getFloat("TempHeight", -1), c.resumeAt);
        int momo = 0;
        for (const auto& line : h.log().lines()) momo += line.text == "Momo";
        EXPECT_EQ(momo, 2);
        h.step();
        EXPECT_EQ(h.engine().scenes().loadsCompleted(), 2) << "the run is loaded again";
        EXPECT_EQ(h.current(), "gameE0");
    }
}

TEST(ButtonManagerTest, RevivalWithNothingTaggedStoresAnEmptySnapshotAndStillReloads) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    ButtonManager* buttons = nullptr;
    h.open("gameE0", [&](Scene& s) {
        buttons = &s.createObject("menus").addComponent<ButtonManager>();
        buttons->snapshotLine = [](std::string_view kind, Vec3) { return std::string(kind) + "\n"; };
    });
    // An old snapshot is put there first, to show that an empty one replaces it instead of being
    // skipped. No hearts are stored, so the revival is allowed, and with no player set the stored
    // height is 0.
    h.profile().setString("TempLvl", "stale");
    h.step();
    buttons->resetLife();
    EXPECT_EQ(h.profile().getString("TempLvl", "none"), "");
    EXPECT_EQ(h.profile().getFloat("TempHeight", -1), 0.0f);
    h.step();
    EXPECT_EQ(h.engine().scenes().loadsCompleted(), 2);
}

TEST(ButtonManagerTest, PanelsShowAndHide) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    ButtonManager* b = nullptr;
    SceneObject *rate = nullptr, *step2 = nullptr, *more = nullptr, *code = nullptr;
    Animation* codeAnim = nullptr;
    h.open("scene 1", [&](Scene& s) {
        b = &s.createObject("menus").addComponent<ButtonManager>();
        rate = &s.createObject("rate");
        step2 = &s.createObject("rateStep2");
        more = &s.createObject("more");
        code = &s.createObject("code");
        // The animation sits on the panel inside the code object, not on the object itself, so
        // openCode() has to show the parent and play the clip on its child.
        SceneObject& first = code->createChild("panel");
        codeAnim = &first.addComponent<Animation>();
        AnimationClip in("PauseIn", 0.25f);
        in.add(AnimationTrack::scale("", AnimationCurve::linearPoints({{0, 0.5f}, {0.25f, 1}})));
        codeAnim->addClip(std::move(in));
        // These start hidden so that each opening call has something to change.
        for (SceneObject* o : {step2, more, code}) o->setActive(false);
        b->rate = *rate;
        b->rateStep2 = *step2;
        b->more = *more;
        b->code = *code;
    });
    h.step();
    b->good();
    EXPECT_TRUE(step2->activeSelf());
    b->bad();
    EXPECT_FALSE(rate->activeSelf());
    // bad() has already hidden the panel, so it is shown again to let discard() prove that it
    // hides it too.
    rate->setActive(true);
    b->discard();
    EXPECT_FALSE(rate->activeSelf());
    b->openCredit();
    EXPECT_TRUE(more->activeSelf());
    b->closeCredit();
    EXPECT_FALSE(more->activeSelf());
    b->openCode();
    EXPECT_TRUE(code->activeSelf());
    EXPECT_TRUE(codeAnim->isPlaying());
}

TEST(ButtonManagerTest, CoinDoublingPanelOpensForwardsAndClosesBackwards) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    ButtonManager* b = nullptr;
    Animation* panel = nullptr;
    SceneObject* card = nullptr;
    h.open("gameE0", [&](Scene& s) {
        SceneObject& root = s.createObject("doubleCoin");
        b = &root.addComponent<ButtonManager>();
        card = &root.createChild("card");
        card->setActive(false);
        panel = &root.addComponent<Animation>();
        AnimationClip clip("DoubleCoinTransition", 1);
        // Works like the exit dialog's clip: on at the end of a forward run, off at the end of a
        // backward one.
        clip.add(AnimationTrack::active("card", AnimationCurve::stepPoints({{0, 0}, {0.01f, 1}})));
        panel->addClip(std::move(clip));
        b->animation = *panel;
    });
    h.step();
    b->doubleCoin();
    h.step(0.1f, 12);
    EXPECT_TRUE(card->activeSelf());
    b->close();
    EXPECT_EQ(panel->speed("DoubleCoinTransition"), -1.0f);
    h.step(0.1f, 12);
    EXPECT_FALSE(card->activeSelf());
}

TEST(ButtonManagerTest, AchievementsScreenIsAskedOfTheGameServicesAfterSigningIn) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    LocalGameServices services(":memory:", h.log());
    h.engine().provide<GameServices>(services);
    // Signing in finishes only when the services are polled, and the engine does that once per
    // frame.
    h.engine().addPoller([&services] { services.poll(); });
    ButtonManager* b = nullptr;
    h.open("scene 1", [&](Scene& s) { b = &s.createObject("menus").addComponent<ButtonManager>(); });
    h.step();
    b->openQuests();
    // Not signed in yet, so the request has to wait; the next frame's poll completes the sign-in
    // and then the screen is asked for.
    EXPECT_EQ(services.requestedScreen(), "");
    h.step();
    EXPECT_TRUE(services.isSignedIn());
    EXPECT_EQ(services.requestedScreen(), "achievements");
}

TEST(ButtonManagerTest, AchievementsScreenIsAskedOfTheGameServices) {
    MenuHarness h;
    h.profile().setInt("FirstTime", 1);
    LocalGameServices services(":memory:", h.log());
    // Signed in and polled before the scene opens. No poller is added here, so the screen must be
    // asked for within the button call itself.
    services.signIn({});
    services.poll();
    h.engine().provide<GameServices>(services);
    ButtonManager* b = nullptr;
    h.open("scene 1", [&](Scene& s) { b = &s.createObject("menus").addComponent<ButtonManager>(); });
    h.step();
    b->openQuests();
    EXPECT_EQ(services.requestedScreen(), "achievements");
    // Cleared so that the next check sees only what open() asks for.
    services.clearRequestedScreen();
    b->open();
    EXPECT_EQ(services.requestedScreen(), "leaderboard");
}

}  // namespace
}  // namespace gloom

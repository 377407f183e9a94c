// What the start-up and home screens show: the splash for about a second, the blinking blobs, the
// home intro's short animation.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "content/scenes/HomeScene.h"
#include "content/scenes/StartupScene.h"
#include "content/screens/ChestScreen.h"
#include "frontend/SplashManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "presentation/Celebration.h"
#include "progression/ChestAwardManager.h"
#include "progression/ChestManager.h"
#include "progression/TabManager.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// Drives the start-up and home scenes frame by frame in a test engine and checks what their
// components show and what the profile holds afterwards. The fixture fills a profile and a
// resource store, provides both to the engine and registers the two scene builders; a test then
// sets the profile keys it needs, loads a scene by name and steps it. Keys that steer the opening
// of a scene are therefore set before the load. Sprites are told apart by name, which lets a test
// follow an animation by collecting the names shown from frame to frame.
constexpr float kFrame = 1.0f / 60;

SpriteRef namedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = s->height = 100;
    return s;
}

// The harness is declared first because the initialisers of the profile and the resource store
// take its log.
struct HomeShowTest : ::testing::Test {
    test::SceneHarness harness{9};
    std::unique_ptr<ProfileStore> profile = ProfileStore::open("", harness.log());
    ResourceStore resources{"/nonexistent", harness.log()};

    void SetUp() override {
        profile->setInt("FirstTime", 1);  // past the first launch (which goes to the tutorial)
        profile->setString("Day", "2026-01-01");
        // Eleven open looks but only ten closed ones: number 11 gets no "closed" partner.
        for (int i = 1; i <= 11; ++i) {
            resources.addSprite("Player/" + std::to_string(i), namedSprite("Player/" + std::to_string(i)));
            if (i < 11) {
                resources.addSprite("Player/closed" + std::to_string(i),
                                    namedSprite("Player/closed" + std::to_string(i)));
            }
        }
        for (const char* look : {"UI/iconChest", "UI/iconChestOpen"}) resources.addSprite(look, namedSprite(look));
        harness.engine().provide(*profile);
        harness.engine().provide(resources);
        harness.engine().scenes().registerScene("scene 1", buildHomeScene);
        harness.engine().scenes().registerScene(kStartupSceneName, buildStartupScene);
    }
    Scene& scene() { return *harness.engine().scene(); }
    // Finds inactive objects too, which the tests need for panels that are hidden at the time. The
    // name has to exist in the current scene.
    SceneObject& find(const std::string& name) {
        SceneObject* o = scene().findIncludingInactive(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // The looks a face shows over `seconds`.
    std::set<std::string> looksOver(const UiImage& face, float seconds) {
        // Samples after each step, so a look shown for a single frame still counts. A missing
        // sprite is recorded as "-", and comparing the whole set for equality therefore also
        // proves that the face was not blank on any frame. Order and duration are lost. The face
        // must outlive the stepping.
        std::set<std::string> seen;
        for (float t = 0; t < seconds; t += kFrame) {
            harness.step(kFrame);
            seen.insert(face.sprite ? face.sprite->name : "-");
        }
        return seen;
    }
};

TEST_F(HomeShowTest, TheSplashShowsTheNameForAboutASecondBeforeTheHome) {
    harness.engine().scenes().loadNow(kStartupSceneName);
    // The two waits bracket the change of scene: at 90% of kSplashSeconds the splash must still be
    // up, and at 110% plus two frames the home must have replaced it.
    harness.stepSeconds(0.9f * kSplashSeconds, kFrame);
    EXPECT_EQ(harness.engine().scenes().currentName(), kStartupSceneName);
    harness.stepSeconds(0.2f * kSplashSeconds + 2 * kFrame, kFrame);
    EXPECT_EQ(harness.engine().scenes().currentName(), "scene 1");
    EXPECT_FLOAT_EQ(harness.engine().time().timeScale(), 1.3f);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(profile->getInt("Splash", -1), 0);
}

TEST_F(HomeShowTest, TheChosenBlobBlinksWithItsOwnLooksAndFollowsANewChoice) {
    profile->setInt("Splash", 0);  // no intro
    harness.engine().scenes().loadNow("scene 1");
    UiImage* hero = find("player").getComponent<UiImage>();
    ASSERT_NE(hero, nullptr);
    // With no "Player" stored, the first blob shows. Sprite numbers run one above the stored
    // index, so index 3 below gives "Player/4". Twenty seconds leave room for blinks to occur.
    EXPECT_EQ(looksOver(*hero, 20), (std::set<std::string>{"Player/1", "Player/closed1"}));

    ASSERT_TRUE(hero->object().getComponent<Button>()->press());  // the players' page of the shop
    // Lets the change to the shop finish before its back button is pressed.
    harness.stepSeconds(1.5f, kFrame);
    profile->setInt("Player", 3);  // chosen there; the shop closes with its back button
    ASSERT_TRUE(find("back").getComponent<Button>()->press());
    harness.stepSeconds(1.5f, kFrame);  // the panel change
    // The same hero component is read again without reloading the scene, so the new choice must
    // reach an object that already exists.
    EXPECT_EQ(looksOver(*hero, 20), (std::set<std::string>{"Player/4", "Player/closed4"}));
}

TEST_F(HomeShowTest, TheHomeIntroIsAShortAnimationAfterTheTapThatEndsTheIntro) {
    harness.engine().scenes().loadNow("scene 1");  // the first visit: the intro waits for a tap
    harness.stepSeconds(1.0f, kFrame);
    SceneObject& intro = find("intro");
    SceneObject& blob = find("introPlayer1");
    // The blobs are destroyed when the intro ends, after which the plain reference dangles. This
    // handle turns false at that point and guards each later use of the blob.
    Ref<SceneObject> blobRef(blob);
    const float resting = blob.transform().localPosition().y;
    EXPECT_TRUE(intro.activeSelf());
    EXPECT_EQ(looksOver(*blob.getComponent<UiImage>(), 10), (std::set<std::string>{"Player/1", "Player/closed1"}));

    harness.tap(540, 960);
    float highest = resting, seconds = 0;
    // The three-second limit makes an intro that fails to close end in a failed check instead of
    // an endless loop.
    while (intro.activeSelf() && seconds < 3) {
        harness.step(kFrame);
        seconds += kFrame;
        if (blobRef) highest = std::max(highest, blob.transform().localPosition().y);
    }
    EXPECT_FALSE(intro.activeSelf());
    EXPECT_LT(seconds, 1.0f);           // short: the leap and the fade, under a second after the tap
    EXPECT_GT(highest, resting + 100);  // the blobs leap up out of it
    harness.stepSeconds(0.5f, kFrame);
    EXPECT_FALSE(blobRef);
    EXPECT_FLOAT_EQ(find("homepanel").transform().localScale().x, 1);  // the home settled in place
}

TEST_F(HomeShowTest, APurchaseCelebratesOnceAndAShortfallDoesNot) {
    profile->setInt("Splash", 0);
    // Enough for the first item at 100 but not for the second at 200, either before or after the
    // first is paid for.
    profile->setInt("Coins", 150);
    harness.engine().scenes().loadNow("scene 1");
    harness.step(kFrame, 2);
    auto* party = find("purchaseCelebration").getComponent<Celebration>();
    ASSERT_NE(party, nullptr);
    TabManager& tabs = *scene().findComponent<TabManager>();

    tabs.openTabPayment(0, 1);  // 100 coins
    ASSERT_TRUE(pressButton(scene(), "buttonPayment"));
    // The result of this press is ignored on purpose: whether or not the button still accepts it,
    // the item count and the celebration count must both stay at 1.
    pressButton(scene(), "buttonPayment");  // pressed again: it paid once, it celebrates once
    EXPECT_EQ(profile->getInt("X1", 0), 1);
    EXPECT_EQ(party->celebrations(), 1);
    harness.stepSeconds(0.3f, kFrame);
    EXPECT_GT(party->piecesShowing(), 0);
    harness.stepSeconds(2, kFrame);

    tabs.openTabPayment(0, 2);  // 200 coins: too few
    // Calls the purchase directly, so the refusal comes from TabManager and does not depend on the
    // state of the button.
    tabs.purchase();
    EXPECT_EQ(profile->getInt("X2", 0), 0);
    EXPECT_EQ(party->celebrations(), 1);
}

TEST_F(HomeShowTest, AChestOpensWithAnAnimationAndItsAwardPopsUp) {
    profile->setInt("Splash", 0);
    harness.engine().scenes().loadNow("scene 1");
    harness.step(kFrame, 2);
    ChestAwardManager& screen = *find("CanvasChest").getComponent<ChestAwardManager>();
    openChestScreen(screen);
    harness.step(kFrame, 2);
    SceneObject& chest = screen.scrollView->object().transform().child(0)->object();
    SceneObject& opening = *chest.findChild("opening");
    auto* look = opening.findChild("chest")->getComponent<UiImage>();
    auto* party = opening.findChild("celebration")->getComponent<Celebration>();
    ASSERT_NE(party, nullptr);
    EXPECT_FALSE(opening.activeSelf());

    ASSERT_TRUE(chest.getComponent<Button>()->press());
    ChestManager& manager = *chest.getComponent<ChestManager>();
    // The award may be coins or hearts; whichever group is active after the press is the one to
    // follow.
    SceneObject& award = *(manager.coinGroup->activeSelf() ? manager.coinGroup : manager.heartGroup);
    std::set<std::string> looks;
    // Both start at the normal scale of 1, so the checks pass only if the award really shrinks
    // below 0.01 and later grows beyond 1.05.
    float smallest = 1, widest = 1;
    for (float t = 0; t < 0.2f; t += kFrame) {
        harness.step(kFrame);
        looks.insert(look->sprite ? look->sprite->name : "-");
        smallest = std::min(smallest, award.transform().localScale().x);
    }
    EXPECT_TRUE(opening.activeSelf());
    EXPECT_EQ(looks, (std::set<std::string>{"UI/iconChest"}));  // shaking shut
    EXPECT_LT(smallest, 0.01f);                                 // the award waits inside
    // The set still holds the shut look from the first phase, hence the check for the open look
    // alone. A scale above 1.05 means the award overshoots its final size before settling back to
    // exactly 1, as the last check requires.
    for (float t = 0; t < 0.6f; t += kFrame) {
        harness.step(kFrame);
        looks.insert(look->sprite ? look->sprite->name : "-");
        widest = std::max(widest, award.transform().localScale().x);
    }
    EXPECT_TRUE(looks.count("UI/iconChestOpen"));  // the lid thrown open
    EXPECT_GT(widest, 1.05f);                      // the award pops up
    EXPECT_EQ(party->celebrations(), 1);
    harness.stepSeconds(0.5f, kFrame);
    EXPECT_FALSE(opening.activeSelf());
    EXPECT_FLOAT_EQ(award.transform().localScale().x, 1);
}

}  // namespace
}  // namespace gloom

/*
 * Drives the built run scene frame by frame and checks how the player is wired, a climb by taps,
 * pausing, the end of a run with revival and banking, the world best, the run report and what
 * covers what on screen. Before each test the fixture hands services, sounds and templates to the
 * engine; load() then builds the scene and keeps its PlayerManager in pm, and passIntro() runs the
 * clock past the opening delay. Several tests write fields of pm and call its methods directly,
 * then read the result from the scene, profile, log or report. Ending a run removes the player, so
 * pm must be looked up again after a reload.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "content/RunReport.h"
#include "content/RunServices.h"
#include "content/scenes/RunScene.h"
#include "content/sound/SoundBank.h"
#include "content/templates/GhostTemplates.h"
#include "content/templates/HazardTemplates.h"
#include "content/templates/PickupTemplates.h"
#include "content/templates/RowTemplates.h"
#include "core/BodyContacts.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerLinks.h"
#include "core/PullAndRelease.h"
#include "frontend/ButtonManager.h"
#include "frontend/GPGSIds.h"
#include "frontend/LanguageManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AudioSource.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/Camera.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalReviewFlow.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/ExtraQuestCounter.h"
#include "support/SceneHarness.h"
#include "world/SpawnManager.h"

namespace gloom {
namespace {

constexpr float kFrame = 1.0f / 60;

class RunSceneTest : public ::testing::Test {
protected:
    test::SceneHarness h{11};
    test::RunServices services{h};
    // These references are shorthands into services, so they have to be declared after it: members
    // are initialised in declaration order.
    std::unique_ptr<ProfileStore>& profile = services.profile;
    LocalGameServices& games = services.games;
    LocalReviewFlow& review = services.review;
    ResourceStore& resources = services.resources;
    TextureStore& textures = services.textures;
    RecordingAudio& audio = services.audio;
    PlayerManager* pm = nullptr;

    void SetUp() override {
        Engine& e = h.engine();
        services.provideTo(e, true);
        SoundBank bank;
        for (const AudioClipRef& clip : bank.clips()) resources.addSprite("Sounds/" + clip->name, clip);
        registerPickupTemplates(resources);
        registerHazardTemplates(resources);
        registerGhostTemplates(resources);
        registerRowTemplates(resources);
    }

    // Steps one frame after building, so the components have run once before a test reads them. If
    // the player is missing, the ASSERT ends only this helper and the test itself carries on.
    void load() {
        h.load(buildRunScene, "gameE0");
        h.step(kFrame);
        SceneObject* player = h.scene().find("Player");
        ASSERT_NE(player, nullptr);
        pm = player->getComponent<PlayerManager>();
        ASSERT_NE(pm, nullptr);
    }
    void passIntro() {
        while (h.engine().time().timeSinceLevelLoad() <= PlayerManager::COUNTERS_ANIMATION_DELAY) h.step(kFrame);
    }
    // Returns null when no such object is found, which includes a hidden one, and when the object
    // has no Button. Tests therefore assert the result before pressing.
    Button* button(const std::string& name) {
        SceneObject* o = h.scene().find(name);
        return o ? o->getComponent<Button>() : nullptr;
    }
    // Builds a new report of the scene as it is now, so a test must call it again after changing
    // anything.
    nlohmann::ordered_json report() {
        nlohmann::ordered_json r;
        addRunReport(r, h.scene());
        return r;
    }
};

TEST_F(RunSceneTest, ThePlayerCarriesTheRunAndItsSounds) {
    load();
    SceneObject& player = pm->object();
    EXPECT_EQ(player.tag(), "Arm");
    EXPECT_NE(player.getComponent<SoftBody>(), nullptr);
    EXPECT_NE(player.getComponent<SoftBodySpriteLink>(), nullptr);
    EXPECT_NE(player.getComponent<BodyContacts>(), nullptr);
    ASSERT_NE(player.getComponent<PullAndRelease>(), nullptr);
    // The pull and the spawner are present but switched off at load. The scripted climb below
    // finds the spawner switched on after its taps.
    EXPECT_FALSE(player.getComponent<PullAndRelease>()->enabled());
    ASSERT_NE(player.getComponent<SpawnManager>(), nullptr);
    EXPECT_FALSE(player.getComponent<SpawnManager>()->enabled());
    std::vector<AudioSource*> sounds = player.getComponents<AudioSource>();
    // At least five sources are required because the loop indexes them directly. Their order is
    // part of the check, as each position must hold one particular clip.
    ASSERT_GE(sounds.size(), 5u);
    const char* clips[5] = {"explosion", "whoosh", "key", "chest", "coin"};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(sounds[static_cast<std::size_t>(i)]->clip) << i;
        EXPECT_EQ(sounds[static_cast<std::size_t>(i)]->clip->name, clips[i]);
    }
    // Everything the run writes is there, named after its field.
    EXPECT_EQ(pm->UITexts.size(), 5u);
    for (const auto& t : pm->UITexts) EXPECT_TRUE(t);
    EXPECT_EQ(pm->heightText->object().name(), "heightText");
    EXPECT_EQ(pm->force->object().name(), "force");
    EXPECT_EQ(pm->forceText->object().name(), "forceText");
    EXPECT_EQ(pm->darkness->name(), "darkness");
    EXPECT_EQ(pm->gameOverGroup->name(), "gameOverGroup");
    EXPECT_EQ(pm->newLife->name(), "newLife");
    EXPECT_TRUE(pm->pauseAnimation && pm->bigWin && pm->darkInit && pm->shieldEffect && pm->dLifeText &&
                pm->buttonManager && pm->extraCounter && pm->coinTemplate && pm->textInGame && pm->heightBest &&
                pm->worldBest && pm->slider && pm->lifeSlider && pm->exFesta && pm->destroyParticle);
    EXPECT_TRUE(pm->_explosionTapTemplate);  // "Tap/0"
    Camera* camera = Camera::main(h.scene());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->object().name(), "Main Camera");
    EXPECT_EQ(h.scene().countWithTag("Border"), 2u);
    EXPECT_FALSE(h.scene().find("gameOverGroup"));  // hidden
    EXPECT_EQ(pm->newLifeText->text, LanguageManager::getStringInLanguage(h.scene(), 46));
    // Two empty strings would pass the comparison above, so the text must also have content.
    EXPECT_FALSE(pm->newLifeText->text.empty());
}

TEST_F(RunSceneTest, AScriptedClimb) {
    load();
    passIntro();
    SoftBody* body = pm->body.get();
    ASSERT_NE(body, nullptr);
    // Taken before the first tap, so the rise of the darkness can be measured against it.
    const float darkness0 = pm->darkness->transform().position().y;
    Camera* camera = Camera::main(h.scene());
    // Tap below the blob, three times a second for four seconds.
    for (int i = 0; i < 12; ++i) {
        // Worked out anew for every tap, because the blob and the camera both move. The point lies
        // 0.6 below the blob and slightly to its right, so the taps drive it upward.
        const Vec3 screen = camera->worldToScreenPoint(pm->object().transform().position() + Vec3{0.05f, -0.6f, 0});
        h.tap(screen.x, screen.y);
        h.stepSeconds(1.0f / 3);
        // Without the player, pm would point to a destroyed object on the next round. The loop
        // stops instead and the ASSERT after it reports the loss.
        if (!h.scene().find("Player")) break;
    }
    ASSERT_NE(h.scene().find("Player"), nullptr);
    EXPECT_TRUE(body->gravityEnabled());
    EXPECT_TRUE(pm->object().getComponent<SpawnManager>()->enabled());
    EXPECT_GT(pm->maxY, 2);
    EXPECT_GT(pm->darkness->transform().position().y, darkness0 + 1);
    // Rows are chosen at random, so no single tag is certain to be in the scene; one object with
    // any of the three is enough.
    EXPECT_GT(h.scene().countWithTag("Coin") + h.scene().countWithTag("Explosion") + h.scene().countWithTag("Brick"),
              0u);
    EXPECT_NE(pm->heightText->text, "0 km");
    EXPECT_GT(audio.played().size(), 0u);
}

TEST_F(RunSceneTest, ThePausePanelOpensWithTheBackKeyAndClosesWithItsButton) {
    load();
    passIntro();
    h.engine().input().pressBack();
    h.engine().input().releaseBack();
    h.step(kFrame, 2);
    EXPECT_TRUE(pm->pause);
    // The key is handled within two frames, and frames go on being stepped while the time scale is
    // 0, which is how the panel can still be worked.
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 0);
    h.stepSeconds(0.5f);
    Button* resume = button("resumeButton");
    ASSERT_NE(resume, nullptr);
    // Changing the slider updates its text at once, with one decimal. The profile and the pull's
    // multiplier are looked at only after resuming, when both must hold the new 4.2.
    pm->force->setValue(4.2f);
    EXPECT_EQ(pm->forceText->text, "4.2");
    EXPECT_TRUE(resume->press());
    h.step(kFrame, 2);
    EXPECT_FALSE(pm->pause);
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), 1.3f);
    EXPECT_FLOAT_EQ(profile->getFloat("Force", 0), 4.2f);
    EXPECT_FLOAT_EQ(pm->object().getComponent<PullAndRelease>()->forceMultipler, 4.2f);
}

TEST_F(RunSceneTest, TheRevivalOfferAndTheResultPanel) {
    // An earlier best of 1 that this run must beat, so the final 3.4 shows the stored value being
    // replaced.
    profile->setFloat("MaxHeight", 1);
    load();
    passIntro();
    // At 100 units to a kilometre, 3.4 is 0.034 km, which the result panel shows rounded to 0.03.
    pm->object().transform().setPosition({0, 3.4f, 0});
    pm->counters[0] = 5;
    pm->hp = 0.25f;
    pm->gameOver(true, false);
    ASSERT_TRUE(report()["gameOver"]["revivalOffered"].get<bool>());
    Button* heart = button("newLifeNoAd");
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->press());
    // No heart count is set in this test, so 4 left after paying one means the run started from 5.
    EXPECT_EQ(profile->getInt("Heart", 0), 4);
    EXPECT_TRUE(pm->shield);

    // Takes away the shield the revival gave, so it plays no part in the second ending.
    pm->shield = false;
    pm->gameOver(true, false);  // no second offer
    // Read before the next frame: once the run has ended the player is removed, and the report
    // below must no longer contain it. The rest of the test looks only at the scene, the profile
    // and the report.
    EXPECT_TRUE(pm->ended());
    h.step(kFrame);
    SceneObject* result = h.scene().find("gameOverGroup");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(h.scene().find("UITexts4")->getComponent<Text>()->text, "0.03 km");
    // Looked up with hidden objects included, so the check holds whether or not this text is
    // showing yet.
    EXPECT_EQ(h.scene().findIncludingInactive("resultHeightText")->getComponent<Text>()->text, "0.03km");
    EXPECT_EQ(profile->getInt("Coins", 0), 5);
    EXPECT_FLOAT_EQ(profile->getFloat("MaxHeight", 0), 3.4f);
    nlohmann::ordered_json r = report();
    EXPECT_FALSE(r.contains("player"));
    EXPECT_TRUE(r["gameOver"]["ended"].get<bool>());
    EXPECT_FALSE(r["services"]["signedIn"].get<bool>());
}

TEST_F(RunSceneTest, TheWorldBestComesThroughTheLeaderboardEvenAfterTheRun) {
    // No scene is running yet, so the test polls by hand to have the sign-in and then the score
    // answered. After load() the poller added in SetUp does this on each frame.
    games.signIn([](bool) {});
    games.poll();
    games.reportScore(GPGSIds::of(h.engine()).leaderboard_up, 500, [](bool) {});
    games.poll();
    load();
    h.step(kFrame, 2);
    // The score of 500 is logged as 5, the same 100 to 1 as between height and kilometres, while
    // the marker stands at the full 500.
    EXPECT_TRUE(h.log().contains("world:5"));
    EXPECT_FLOAT_EQ(pm->worldBest->transform().position().y, 500);
    // Ends the run without an offer. The three frames that follow remove the player, yet the
    // leaderboard's answer must still be taken up by something that outlives it.
    pm->hp = 0;
    pm->gameOver(false, false);
    h.step(kFrame, 3);
    ASSERT_EQ(h.scene().find("Player"), nullptr);
    EXPECT_TRUE(h.log().contains("worldLead:5"));
}

TEST_F(RunSceneTest, TheReportReadsAsThePlayerSeesIt) {
    games.signIn([](bool) {});
    load();
    pm->hp = 0.75f;
    // Preset to 49 so that one explosionPoint call reaches 50. The partial counter is not preset
    // and so must show just 1.
    pm->counters[1] = 49;
    pm->explosionPoint({0, 0, 0});
    pm->counters[0] = 49;
    pm->coinPoint({0, 0, 0});  // the run's 50th coin
    h.step(kFrame, 2);
    // The two points together raise hp from 0.75 to 0.77. The exact comparison on a double works
    // only if the report writes the short decimal and not the float widened to a double.
    nlohmann::ordered_json r = report();
    ASSERT_TRUE(r.contains("player"));
    EXPECT_EQ(r["player"]["hp"].get<double>(), 0.77);  // the shortest float, not 0.7699999809
    EXPECT_EQ(r["player"]["counters"][0], 50);
    EXPECT_EQ(r["player"]["counters"][1], 50);
    EXPECT_EQ(r["player"]["countersPartial"][1], 1);
    EXPECT_FALSE(r["player"]["pause"].get<bool>());
    // The intro has not been passed here, so the darkness and the camera are still at their
    // starting values.
    EXPECT_EQ(r["darkness"]["y"].get<double>(), -8);
    EXPECT_EQ(r["camera"]["size"].get<double>(), 5);
    EXPECT_TRUE(r["services"]["signedIn"].get<bool>());
    ASSERT_EQ(r["services"]["achievements"].size(), 3u);
    // Any of the three entries may carry it, so the loop combines the matches. The 50 coins give
    // 50 / 350 * 100, about 14.2857, compared with a small tolerance.
    bool sawSeventh = false;  // a seventh of the way to 350 coins, on the 0-100 scale
    for (const auto& a : r["services"]["achievements"])
        sawSeventh |= std::abs(a["progress"].get<double>() - 100.0 / 7) < 1e-5;
    EXPECT_TRUE(sawSeventh);
}

TEST_F(RunSceneTest, TheReloadingRevivalGoesOnWithTheWholeRunAndBanksOnlyWhatIsNew) {
    // Two hearts, so paying for the revival leaves 1, which the test can tell from no payment and
    // from an emptied count.
    profile->setInt("Heart", 2);
    profile->setString("Quests", "{\"kiva\":[]}");  // no quest rewards in the sums below
    load();
    passIntro();
    SpawnManager* spawner = pm->object().getComponent<SpawnManager>();
    ASSERT_NE(spawner, nullptr);
    for (int i = 0; i < 5; ++i) pm->coinPoint({0, 0, 0});
    // The first entry stands for 30 coins offered in the first part. It has to survive the reload,
    // since the final panel counts the coins out of the whole run.
    spawner->pickupsSpawned = {30, 12};
    // The highest point, 140, is set apart from the final height, 60, so the test can tell which
    // is used: TempHeight must hold 60 and the best height 140.
    pm->maxY = 140;
    pm->object().transform().setPosition({0, 60, 0});
    // The body is moved along with the transform, so the simulation and the object agree on where
    // the blob is.
    pm->body->setPosition({0, 60});
    pm->hp = 0;
    pm->gameOver(false, false);
    h.step(kFrame);
    EXPECT_EQ(profile->getInt("Coins", 0), 5);
    SceneObject* resume = h.scene().find("continueButton");
    ASSERT_NE(resume, nullptr) << "a heart can pay: the result panel offers to go on";
    ASSERT_TRUE(resume->getComponent<Button>()->press());
    EXPECT_EQ(profile->getInt("Heart", 0), 1);
    EXPECT_FLOAT_EQ(profile->getFloat("TempHeight", -1), 60);  // where the first part ended
    // Gives the reload its frames. The old pm and spawner belong to the scene that was left, so pm
    // is fetched again before it is used.
    h.step(kFrame, 2);

    // The reloaded run counts on from the first part.
    pm = h.scene().find("Player")->getComponent<PlayerManager>();
    EXPECT_NEAR(pm->object().transform().position().y, 60, 0.5f);
    EXPECT_EQ(pm->counters[0], 5);
    // The fallback "x" would come back if the key were missing, so an empty answer shows that the
    // stored run was cleared after use.
    EXPECT_EQ(profile->getString("TempRun", "x"), "");  // taken up once
    passIntro();
    pm->coinPoint({0, 0, 0});
    pm->coinPoint({0, 0, 0});
    // The second part ends lower than the first, so a best height taken from it alone could not
    // reach 140.
    pm->object().transform().setPosition({0, 30, 0});
    pm->hp = 0;
    pm->gameOver(false, false);
    h.step(kFrame);
    // The counter stands at 5 + 2 = 7 and only the 2 new coins may be added to the 5 already
    // banked. Paying the whole counter again would give 12.
    EXPECT_EQ(profile->getInt("Coins", 0), 7);  // the first part's 5 are not paid twice
    SceneObject* coins = h.scene().find("UITexts2");
    ASSERT_NE(coins, nullptr);
    // The text has the form taken/offered, so the part before the slash is compared and the part
    // after it is read as a number.
    const std::string shown = coins->getComponent<Text>()->text;
    EXPECT_EQ(shown.substr(0, shown.find('/')), "7");
    EXPECT_GE(std::stoi(shown.substr(shown.find('/') + 1)), 30);  // out of every coin of the whole run
    EXPECT_FLOAT_EQ(profile->getFloat("MaxHeight", 0), 140);      // the run's best spans both parts
}

TEST_F(RunSceneTest, TheQuestPopUpOpenClearsTheFirstSeenHintsBanner) {
    load();
    SceneObject* hint = h.scene().findIncludingInactive("hintPanel");
    SceneObject* popUp = h.scene().findIncludingInactive("questCounter");
    ASSERT_TRUE(hint && popUp);
    auto* popUpRect = popUp->getComponent<RectTransform>();
    // Sets the open width directly instead of waiting for a quest to open the pop-up, then
    // compares the screen rectangles that follow from it.
    popUpRect->sizeDelta.x = ExtraQuestCounter::WIDTH;  // open
    const FloatRect a = hint->getComponent<RectTransform>()->screenRect();
    const FloatRect b = popUpRect->screenRect();
    // Two rectangles are apart when one ends before the other begins on at least one axis.
    // Touching edges count as apart: heights 0 to 10 and 10 to 20 pass.
    const bool apart = a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y;
    EXPECT_TRUE(apart) << "banner y " << a.y << " to " << a.yMax() << ", pop-up y " << b.y << " to " << b.yMax();
}

TEST_F(RunSceneTest, NothingOfTheLevelIsDrawnOverTheResultPanelOrADialog) {
    load();
    // Sort orders by canvas name. A canvas with a higher order is drawn over a lower one, so each
    // level canvas must be strictly below the result panel, the pause panel and the revival offer;
    // an equal order fails too.
    std::map<std::string, int> order;
    for (Canvas* c : h.scene().findComponents<Canvas>()) order[c->object().name()] = c->sortOrder;
    ASSERT_TRUE(order.count("gameOverCanvas"));
    const int result = order["gameOverCanvas"];
    for (const char* level :
         {"canvasUI", "countersCanvas", "questCanvas", "hintCanvas", "cameraCanvas", "darkInitCanvas"}) {
        // Looking up a missing name with [] would quietly add it with order 0, which could pass
        // the comparisons, so the name is checked first.
        ASSERT_TRUE(order.count(level)) << level;
        EXPECT_LT(order[level], result) << level << " would cover the result panel";
        EXPECT_LT(order[level], order["pauseAnimation"]) << level << " would cover the pause panel";
        EXPECT_LT(order[level], order["newLifeCanvas"]) << level << " would cover the revival offer";
    }
}

TEST_F(RunSceneTest, EveryPickupTemplateHasItsTagAndATrigger) {
    load();
    struct Case {
        const char* path;
        const char* tag;
    };
    // The first entry names Case so that the type of the braced list can be deduced; the others
    // then convert to it. Path and tag need not match: the DeadlyBrick template carries the tag
    // BrickDeath.
    for (Case c : {Case{"Pickups/Coin", "Coin"},
                   {"Pickups/Explosion", "Explosion"},
                   {"Pickups/Key", "Key"},
                   {"Pickups/Chest", "Chest"},
                   {"Pickups/Shield", "Shield"},
                   {"Pickups/Magnet", "Magnet"},
                   {"Pickups/CoinMagnet", "CoinMagnet"},
                   {"Pickups/Dark", "Dark"},
                   {"Pickups/BigWin", "BigWin"},
                   {"Pickups/JumpTrack", "JumpTrack"},
                   {"Pickups/GlitchGlass", "GlitchGlass"},
                   {"Hazards/Plasma", "Plasma"},
                   {"Hazards/DeadlyBrick", "BrickDeath"},
                   {"Hazards/Finish", "Finish"},
                   {"Hazards/BigGhost", "BigGhost"},
                   {"Hazards/Hole", "Hole"}}) {
        const Template* t = resources.getTemplate(c.path);
        ASSERT_NE(t, nullptr) << c.path;
        SceneObject& o = h.scene().instantiate(*t, {0, 40, 2});
        EXPECT_EQ(o.tag(), c.tag) << c.path;
        Collider2D* collider = o.getComponent<Collider2D>();
        ASSERT_NE(collider, nullptr) << c.path;
        EXPECT_TRUE(collider->isTrigger()) << c.path;
    }
    EXPECT_GE(resources.templatesIn("Tap").size(), 6u);
    // Effects remove themselves.
    for (const char* path : {"Effects/CoinTaken", "Effects/ExplosionTaken", "Effects/ExplosionsX", "Effects/TextInGame",
                             "Tap/0", "Tap/7"}) {
        ASSERT_NE(resources.getTemplate(path), nullptr) << path;
        h.scene().instantiate(*resources.getTemplate(path), {0, 40, 1});
    }
    // Counted after the pickups and effects have been added, so the number can fall only if
    // something removes itself during the 2.5 seconds. The names are then checked one by one,
    // where the template Tap/0 appears as the object Tap0.
    const std::size_t before = h.scene().objectCount();
    h.stepSeconds(2.5f);
    EXPECT_LT(h.scene().objectCount(), before);
    for (const char* name : {"CoinTaken", "ExplosionTaken", "ExplosionsX", "TextInGame", "Tap0", "Tap7"}) {
        EXPECT_EQ(h.scene().find(name), nullptr) << name;
    }
}

TEST_F(RunSceneTest, ACoinPickedUpInTheSceneCountsOnceAndFliesToTheMagnet) {
    load();
    // Placed 3 above the blob, so it has a distance to cover. The intro is not passed and nothing
    // is tapped, so no rows add coins of their own and the count must be exactly 1.
    h.scene().instantiate(*resources.getTemplate("Pickups/Coin"), pm->object().transform().position() + Vec3{0, 3, 2});
    pm->coinAttraction = true;
    h.stepSeconds(2.5f);
    EXPECT_EQ(pm->counters[0], 1);
    EXPECT_EQ(h.scene().countWithTag("Coin"), 0u);
}

}  // namespace
}  // namespace gloom

/*
 * Checks a run shared by two players on one screen, from the split of the view to the end screen.
 * Storing "Multi" as 1 before the run scene is built makes it add a second blob, camera and set of
 * counters; the fixture then looks these up and keeps pointers to them. Tests steer the run by
 * moving the blobs, tapping a height on the screen or calling gameOver, and step frames so the
 * components can react. Several tests load the scene repeatedly against one profile, so values
 * stored in one round carry over to the next unless they are written again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/RunServices.h"
#include "content/scenes/RunScene.h"
#include "content/scenes/TwoPlayerSetup.h"
#include "content/sound/SoundBank.h"
#include "content/templates/PickupTemplates.h"
#include "content/templates/RowTemplates.h"
#include "core/CameraFollow.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerLinks.h"
#include "core/PullAndRelease.h"
#include "frontend/LanguageManager.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Time.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalReviewFlow.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/SceneHarness.h"
#include "world/BgManager.h"
#include "world/MultiplayerManager.h"
#include "world/SpawnManager.h"

namespace gloom {
namespace {

// The length of one simulated frame in seconds, passed to each step the tests take.
constexpr float kFrame = 1.0f / 60;
constexpr int kWidth = 1080, kHeight = 1920;

// A sprite with a name and a size of 100 by 100 and nothing else set; the tests tell the looks
// apart by name.
SpriteRef namedSprite(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = s->height = 100;
    return s;
}

// The run scene adds the two-player set-up itself when the stored "Multi" asks for it.
void buildTwoPlayerRun(Scene& scene) {
    buildRunScene(scene);
}

// As services is built from h, and the references bind to members of services, these three groups
// must stay in this order. The pointers below them belong to the loaded scene and are valid until
// the next load.
class TwoPlayerTest : public ::testing::Test {
protected:
    test::SceneHarness h{5};
    test::RunServices services{h};
    std::unique_ptr<ProfileStore>& profile = services.profile;
    LocalGameServices& games = services.games;
    LocalReviewFlow& review = services.review;
    ResourceStore& resources = services.resources;
    TextureStore& textures = services.textures;
    RecordingAudio& audio = services.audio;
    PlayerManager* first = nullptr;
    PlayerManager* second = nullptr;
    Camera* mainCamera = nullptr;
    Camera* secondCamera = nullptr;

    void SetUp() override {
        Engine& e = h.engine();
        services.provideTo(e);
        e.input().setScreenSize(kWidth, kHeight);
        SoundBank bank;
        for (const AudioClipRef& clip : bank.clips()) resources.addSprite("Sounds/" + clip->name, clip);
        registerPickupTemplates(resources);
        registerRowTemplates(resources);
        // These names cover two looks: stored player 0 uses the pair ending in 1, and stored
        // player 2 uses the one ending in 3. No "blackclosed3" is registered, which is why the
        // second look ends up with a single sprite.
        for (const char* name : {"Player/black1", "Player/blackclosed1", "Player/black3"})
            resources.addSprite(name, namedSprite(name));
    }

    void load() {
        // The pointers are cleared first because the previous scene's objects are gone after a
        // load; in a single-player run second and secondCamera then stay null instead of dangling.
        first = second = nullptr;
        mainCamera = secondCamera = nullptr;
        h.load(buildTwoPlayerRun, "gameE0");
        // Two frames let the set-up finish before anything is looked up.
        h.step(kFrame, 2);
        SceneObject* p = h.scene().find("Player");
        // A fatal assertion leaves this helper but not the test that called it, and the same holds
        // for the checks in loadTwoPlayers.
        ASSERT_NE(p, nullptr);
        first = p->getComponent<PlayerManager>();
        if (SceneObject* q = h.scene().find("secondPlayer")) second = q->getComponent<PlayerManager>();
        mainCamera = Camera::main(h.scene());
        if (SceneObject* c = h.scene().find("secondCamera")) secondCamera = c->getComponent<Camera>();
    }
    void loadTwoPlayers() {
        // Must be stored before the load, since the scene reads it while it is being set up.
        profile->setInt("Multi", 1);
        load();
        ASSERT_NE(second, nullptr);
        ASSERT_NE(secondCamera, nullptr);
    }
    // Steps until the level time has passed the counters' opening animation. Tests that tap or end
    // the run call this first.
    void passIntro() {
        while (h.engine().time().timeSinceLevelLoad() <= PlayerManager::COUNTERS_ANIMATION_DELAY) h.step(kFrame);
    }
    // Taps in the middle column, so the height alone decides whose half is touched, and runs one
    // more frame for the result.
    void touch(float y) {
        h.tap(kWidth / 2.0f, y);
        h.step(kFrame);
    }
};

// An absent value and a stored 0 must lead to the same run. The first round leaves "Multi" unset
// and the second stores 0.
TEST_F(TwoPlayerTest, WithMultiAbsentOrZeroTheRunIsASinglePlayerRun) {
    for (bool stored : {false, true}) {
        if (stored) profile->setInt("Multi", 0);
        load();
        EXPECT_FALSE(first->multiplayer);
        EXPECT_EQ(h.scene().countWithTag("Arm"), 1u);
        EXPECT_EQ(h.scene().find("MultiplayerManager"), nullptr);
        // load() fills this pointer only when an object named "secondCamera" exists, so null means
        // the screen was not split.
        EXPECT_EQ(secondCamera, nullptr);
        EXPECT_EQ(mainCamera->rect, (FloatRect{0, 0, 1, 1}));
        EXPECT_FLOAT_EQ(h.engine().time().timeScale(), PlayerManager::TIME);
    }
}

// The run scene adds no manager of its own here, as "Multi" is not set to 1, so the test puts one
// in by hand. It has to take itself out again and leave the first player and the full-screen view
// untouched.
TEST_F(TwoPlayerTest, TheComponentRemovesItselfWhenMultiIsZero) {
    h.load(
        [](Scene& scene) {
            buildRunScene(scene);
            SceneObject& holder = scene.createObject("MultiplayerManager");
            auto& manager = holder.addComponent<MultiplayerManager>();
            manager.firstPlayer = scene.find("Player")->getComponent<PlayerManager>();
        },
        "gameE0");
    h.step(kFrame, 2);
    EXPECT_EQ(h.scene().find("MultiplayerManager"), nullptr);
    EXPECT_FALSE(h.scene().find("Player")->getComponent<PlayerManager>()->multiplayer);
    EXPECT_EQ(Camera::main(h.scene())->rect, (FloatRect{0, 0, 1, 1}));
}

// Walks through the whole set-up after one load: the players' flags, the two views and their
// layers, the camera followers, the linked backgrounds, and the way the second blob turns a touch
// into a world point.
TEST_F(TwoPlayerTest, TheScreenSplitsIntoALowerViewAndATurnedUpperView) {
    loadTwoPlayers();
    EXPECT_TRUE(first->multiplayer);
    EXPECT_TRUE(first->first);
    EXPECT_TRUE(second->multiplayer);
    EXPECT_FALSE(second->first);
    // Both players started in two-player mode.
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), PlayerManager::MULTIPLAYER_TIME);
    EXPECT_EQ(h.scene().countWithTag("Arm"), 2u);
    EXPECT_EQ(second->lifeSlider->object().name(), "secondPlayerLifeSlider");
    EXPECT_EQ(second->lifeText->object().name(), "secondPlayerLifeText");
    EXPECT_TRUE(h.scene().find("secondCounters"));

    EXPECT_EQ(mainCamera->object().name(), "Main Camera");
    // The rectangles are fractions of the screen as x, y, width and height: the main camera takes
    // the lower half, the second starts at 0.5 and takes the upper. The half turn below lets the
    // opponent read it from the other end of the device.
    EXPECT_EQ(mainCamera->rect, (FloatRect{0, 0, 1, 0.5f}));
    EXPECT_EQ(secondCamera->rect, (FloatRect{0, 0.5f, 1, 0.5f}));
    EXPECT_FLOAT_EQ(secondCamera->object().transform().eulerAngles().z, 180);
    EXPECT_EQ(secondCamera->object().tag(), "EditorOnly");
    EXPECT_FLOAT_EQ(secondCamera->depth, -1);
    EXPECT_FLOAT_EQ(mainCamera->orthographicSize, 2.7f);
    EXPECT_FLOAT_EQ(secondCamera->orthographicSize, 2.7f);
    // Each camera leaves out the other's layer. Objects that belong to one view, such as the
    // second camera's children, would otherwise show up in both.
    EXPECT_TRUE(secondCamera->drawsLayer(MultiplayerManager::kCamera2Layer));
    EXPECT_FALSE(secondCamera->drawsLayer(MultiplayerManager::kCamera1Layer));
    EXPECT_FALSE(mainCamera->drawsLayer(MultiplayerManager::kCamera2Layer));
    for (Transform* child : secondCamera->object().transform().children())
        EXPECT_EQ(child->object().layer(), MultiplayerManager::kCamera2Layer) << child->object().name();

    auto* follow = secondCamera->object().getComponent<CameraFollow>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), &second->object());
    EXPECT_FLOAT_EQ(follow->smoothSpeed, 10);
    EXPECT_FLOAT_EQ(mainCamera->object().getComponent<CameraFollow>()->smoothSpeed, 10);

    auto* mainBg = mainCamera->object().getComponent<BgManager>();
    auto* secondBg = secondCamera->object().getComponent<BgManager>();
    ASSERT_TRUE(mainBg && secondBg);
    // The links run both ways, because each background has to compare its own camera's height with
    // the other's before making a step.
    EXPECT_EQ(mainBg->other.get(), &secondCamera->object());
    EXPECT_EQ(secondBg->other.get(), &mainCamera->object());
    EXPECT_EQ(secondBg->player.get(), &second->object());
    EXPECT_TRUE(secondBg->enabled());

    // The second blob's jump control reads its touches through the second camera.
    auto* pull = second->object().getComponent<PullAndRelease>();
    ASSERT_TRUE(pull && pull->screenToWorld);
    // Height 1500 is above the middle at 960, so the point lies in the second player's half.
    // Reading it through the main camera would give a different world position, as that view is
    // neither turned nor in that half.
    const Vec2 screen{300, 1500};
    const Vec2 world = pull->screenToWorld(screen);
    const Vec3 expected = secondCamera->screenToWorldPoint({screen.x, screen.y, 0});
    EXPECT_NEAR(world.x, expected.x, 1e-4);
    EXPECT_NEAR(world.y, expected.y, 1e-4);
}

// Both players share one stored look, so the second blob gets a dark variant to stand apart. The
// number in the sprite's name is the stored value plus one: 0 gives "black1" and 2 gives "black3".
TEST_F(TwoPlayerTest, TheSecondBlobWearsTheDarkLookOfTheStoredPlayer) {
    struct Case {
        int player;
        std::vector<std::string> sprites;
    };
    const Case cases[] = {{0, {"Player/black1", "Player/blackclosed1"}}, {2, {"Player/black3"}}};
    for (const Case& c : cases) {
        profile->setInt("Player", c.player);
        loadTwoPlayers();
        auto* link = second->object().getComponent<SoftBodySpriteLink>();
        ASSERT_NE(link, nullptr);
        // Fatal, because the loop after it indexes by the expected count and would read past the
        // end of a shorter list.
        ASSERT_EQ(link->sprites.size(), c.sprites.size()) << c.player;
        for (std::size_t k = 0; k < c.sprites.size(); ++k) EXPECT_EQ(link->sprites[k]->name, c.sprites[k]);
        EXPECT_EQ(link->selectedSprite, 0);
        EXPECT_FLOAT_EQ(link->spriteScale.x, 0.325f);
        EXPECT_FLOAT_EQ(link->spriteScale.y, 0.325f);
    }
}

// The screen is 1920 high, so the three taps land at 960, 480 and 1440: on the line, in the lower
// half and in the upper half.
TEST_F(TwoPlayerTest, TouchesAreSplitBetweenTheHalves) {
    loadTwoPlayers();
    passIntro();
    auto* pull1 = first->object().getComponent<PullAndRelease>();
    auto* pull2 = second->object().getComponent<PullAndRelease>();
    // On the middle line: neither player.
    touch(kHeight / 2.0f);
    // A jump control that is still disabled shows that its player has not been touched yet; the
    // first tap in a half is what enables it.
    EXPECT_FALSE(pull1->enabled());
    EXPECT_FALSE(pull2->enabled());
    // The lower half: the first player only.
    touch(kHeight * 0.25f);
    // The second control staying off is the real point here: one player's tap must not start the
    // other's blob.
    EXPECT_TRUE(pull1->enabled());
    EXPECT_FALSE(pull2->enabled());
    // The upper half: the second player.
    touch(kHeight * 0.75f);
    EXPECT_TRUE(pull2->enabled());
    EXPECT_TRUE(first->object().getComponent<SpawnManager>()->enabled());
    EXPECT_TRUE(second->object().getComponent<SpawnManager>()->enabled());
}

// Watches the first spawner alone, using a template that can be recognised by name, and checks
// both how many rows it makes and that it leaves old objects in place.
TEST_F(TwoPlayerTest, EachSpawnerCopiesOneRowPerStepAndCleansNothingUp) {
    loadTwoPlayers();
    auto* spawn = first->object().getComponent<SpawnManager>();
    ASSERT_NE(spawn, nullptr);
    // Filling every slot with the same bare template means that whichever one the spawner picks,
    // the result is an object called "testRow". The second player's spawner keeps its own
    // templates and cannot add to the count.
    spawn->spawnTemplates.assign(SpawnManager::kTemplateCount, Template{"testRow", [](SceneObject&) {}});
    spawn->infoText = Template{};
    // A coin far below the player: a single-player run would remove it.
    SceneObject& coin = h.scene().createObject("farCoin");
    coin.setTag("Coin");
    // At height -40 the coin is far behind the blob. With two players it has to stay, since what
    // one has passed may still lie ahead of the other.
    coin.transform().setPosition({0, -40, 0});
    spawn->setEnabled(true);
    h.step(kFrame);
    auto rows = [&] {
        std::size_t n = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        for (SceneObject* o : h.scene().allObjects()) n += o->name() == "testRow";
        return n;
    };
    const std::size_t before = rows();
    EXPECT_EQ(before, 1u);
    // Climbing to height 3 is one spawning step, so exactly one row is added even though two
    // frames run.
    first->object().transform().setPosition({0, 3, 0});
    h.step(kFrame, 2);
    EXPECT_EQ(rows(), before + 1);
    EXPECT_NE(h.scene().find("farCoin"), nullptr);
}

// The cameras share the work on the background: the one that is higher makes the steps, and the
// lower one holds back so that no step is made twice.
TEST_F(TwoPlayerTest, OnlyTheHigherCameraMakesBackgroundSteps) {
    loadTwoPlayers();
    auto* mainBg = mainCamera->object().getComponent<BgManager>();
    auto* secondBg = secondCamera->object().getComponent<BgManager>();
    ASSERT_GT(mainBg->distance, 0);
    // A step height is a multiple of distance, so three times that is a height at which the second
    // camera should record a step.
    const float high = static_cast<float>(mainBg->distance * 3);
    second->object().transform().setPosition({0.9f, high, 0});
    // The camera follows smoothly rather than jumping, so it needs this time to catch up; the
    // assertion confirms that it is now the higher one.
    h.stepSeconds(1.5f);
    ASSERT_GT(secondCamera->object().transform().position().y, mainCamera->object().transform().position().y);
    // Looks for the exact value, which works because the recorded height and the one the test
    // computes come from the same whole-number distance.
    auto has = [](const BgManager& bg, float y) { return std::find(bg.ys.begin(), bg.ys.end(), y) != bg.ys.end(); };
    EXPECT_TRUE(has(*secondBg, high));
    // The lower camera makes none while the other is above it, even at a step height of its own.
    const std::size_t steps = mainBg->ys.size();
    first->object().transform().setPosition({0, static_cast<float>(mainBg->distance), 0});
    h.stepSeconds(0.2f);
    // The first blob now stands at a step height that its own background could have used, while
    // the other camera is at three times that. An unchanged count shows the step was suppressed.
    EXPECT_EQ(mainBg->ys.size(), steps);
}

// Height decides the result, not who died: the dying blob is put at 2 or 8 and the other at 5, so
// a player who dies at 8 still wins.
TEST_F(TwoPlayerTest, TheEndOfTheRunNamesTheWinnerAndTheLoser) {
    struct Case {
        bool secondDies;
        bool dyingIsLower;
        const char* word;  // the dying player's own word
    };
    const Case cases[] = {{true, true, "Loser"}, {true, false, "Winner"}, {false, true, "Loser"}};
    for (const Case& c : cases) {
        loadTwoPlayers();
        passIntro();
        PlayerManager& dying = c.secondDies ? *second : *first;
        PlayerManager& other = c.secondDies ? *first : *second;
        dying.object().transform().setPosition({0, c.dyingIsLower ? 2.0f : 8.0f, 0});
        other.object().transform().setPosition({0.9f, 5, 0});
        // These references are copied before the run ends because the players are taken out of the
        // scene, as the "Arm" count of 0 shows a frame later. Reading them through the dying
        // player after that would not be possible.
        std::vector<Ref<Text>> words = dying.multiEndText;
        Ref<SceneObject> endCanvas = dying.endCanvas;
        dying.gameOver(false, true);
        ASSERT_EQ(words.size(), 2u);
        EXPECT_EQ(words[0]->text, c.word);
        // The second word belongs to the other player and must be the opposite of the first.
        EXPECT_EQ(words[1]->text, std::string(c.word) == "Loser" ? "Winner" : "Loser");
        EXPECT_TRUE(endCanvas->activeSelf());
        // The split is undone at the end, so the end screen has the whole display.
        EXPECT_EQ(Camera::main(h.scene())->rect, (FloatRect{0, 0, 1, 1}));
        h.step(kFrame);
        EXPECT_EQ(h.scene().countWithTag("Arm"), 0u);
        EXPECT_TRUE(words[0]->object().activeInHierarchy());
    }
}

TEST_F(TwoPlayerTest, TheEndWordsAreInThePlayersLanguage) {
    // Stored before the load so that the run starts in this language.
    profile->setString(LanguageManager::kProfileKey, "de");
    loadTwoPlayers();
    passIntro();
    // At height 2 against 5 the first player is the lower one, so its own word is the German for
    // "Loser".
    first->object().transform().setPosition({0, 2, 0});
    second->object().transform().setPosition({0.9f, 5, 0});
    std::vector<Ref<Text>> words = first->multiEndText;
    first->gameOver(false, true);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0]->text, "Verlierer");
    EXPECT_EQ(words[1]->text, "Gewinner");
}

// Goes through the three ways off the end screen, and each round also checks that what both
// players collected is added to the stored totals.
TEST_F(TwoPlayerTest, TheEndScreenLeadsHomeAndKeepsBothPlayersPickups) {
    enum class Way { Tap, Back, Button };
    for (Way way : {Way::Tap, Way::Back, Way::Button}) {
        h.engine().scenes().registerScene("scene 1", [](Scene&) {});
        profile->setInt("Coins", 10);
        loadTwoPlayers();
        passIntro();
        // The amounts differ so that a lost player would show: 10 stored coins plus 3 and 4 make
        // 17, while leaving one player out would give 13 or 14. The single items at 2 and 3 come
        // from different players too.
        first->counters[0] = 3;
        first->counters[2] = 1;
        second->counters[0] = 4;
        second->counters[3] = 1;
        first->object().transform().setPosition({0, 2, 0});
        Ref<SceneObject> endCanvas = first->endCanvas;
        first->gameOver(false, true);
        h.step(kFrame);
        EXPECT_EQ(profile->getInt("Coins", 0), 17);
        EXPECT_EQ(profile->getInt("Keys", 0), 6);   // the starting 5 and one
        EXPECT_EQ(profile->getInt("Chest", 0), 2);  // the starting 1 and one
        ASSERT_TRUE(endCanvas && endCanvas->activeSelf());

        touch(kHeight / 2.0f);  // a tap meant for the blob, just as the run ended, is not a choice
        EXPECT_EQ(h.scene().name(), "gameE0");
        h.step(kFrame);
        EXPECT_EQ(h.scene().name(), "gameE0");  // nor is the home button, under that tap, pressed yet
        // Moves past the short time in which the end screen ignores input; from here a tap, the
        // back key or the button counts as a choice.
        h.stepSeconds(1.1f, kFrame);
        switch (way) {
            case Way::Tap:
                // A third of the way up, so this tap is clear of the middle where the home button
                // sits.
                touch(kHeight / 3.0f);
                break;
            case Way::Back:
                h.engine().input().pressBack();
                h.step(kFrame);
                h.engine().input().releaseBack();
                h.step(kFrame);
                break;
            case Way::Button: {
                SceneObject* home = h.scene().find("endHome");
                ASSERT_NE(home, nullptr);
                home->getComponent<Button>()->press();
                break;
            }
        }
        h.step(kFrame);
        EXPECT_EQ(h.scene().name(), "scene 1") << static_cast<int>(way);
        // Puts the totals back for the next round, which expects the same sums again.
        profile->setInt("Coins", 10);
        profile->setInt("Keys", 5);
        profile->setInt("Chest", 1);
    }
}

// One back key serves both players, so pausing has to reach both managers and resuming has to free
// both. If one stayed paused, its blob would be stuck while the other played on.
TEST_F(TwoPlayerTest, TheBackKeyPausesBothPlayersAndResumeFreesBoth) {
    loadTwoPlayers();
    passIntro();
    h.engine().input().pressBack();
    h.engine().input().releaseBack();
    h.step(kFrame, 3);
    EXPECT_TRUE(first->pause);
    EXPECT_TRUE(second->pause);
    // Gives the pause menu time to appear before its button is looked up.
    h.stepSeconds(0.5f);
    SceneObject* resume = h.scene().find("resumeButton");
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(resume->getComponent<Button>()->press());
    h.step(kFrame, 3);
    EXPECT_FALSE(first->pause);
    EXPECT_FALSE(second->pause);
    // Resuming has to restore the two-player speed, not the single-player TIME.
    EXPECT_FLOAT_EQ(h.engine().time().timeScale(), PlayerManager::MULTIPLAYER_TIME);
}

// In pixels, half is 960 and room is 0.15 * 960 = 144. The first blob must therefore be between
// 144 and 816, and the second between 1104 and 1776.
TEST_F(TwoPlayerTest, EachBlobStartsInsideItsHalfWithRoomBelowAndEachHasItsOwnHint) {
    loadTwoPlayers();
    h.step(kFrame, 30);  // the cameras have settled on their blobs
    const float half = kHeight / 2.0f;
    const float room = 0.15f * half;  // to tap below the blob
    // The first blob in the lower half, seen by the main camera; the second in the upper half, seen by
    // its turned camera, which puts "below" toward the top of the screen.
    const float y1 = mainCamera->worldToScreenPoint(first->object().transform().position()).y;
    EXPECT_GT(y1, room);
    EXPECT_LT(y1, half - room);
    // Measured through the second camera; the main camera would place this blob in the wrong half.
    const float y2 = secondCamera->worldToScreenPoint(second->object().transform().position()).y;
    EXPECT_GT(y2, half + room);
    EXPECT_LT(y2, kHeight - room);

    // The intro hint once in each half, neither across the line between them.
    SceneObject* lower = h.scene().findIncludingInactive("hintPlate");
    SceneObject* upper = h.scene().findIncludingInactive("hintPlate2");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    const FloatRect a = lower->getComponent<RectTransform>()->canvasRect();
    const FloatRect b = upper->getComponent<RectTransform>()->canvasRect();
    // The plates are compared by their edges, not their centres, so neither may reach over the
    // middle line or off the screen.
    EXPECT_LT(a.yMax(), half);
    EXPECT_GT(a.y, 0);
    EXPECT_GT(b.y, half);
    EXPECT_LT(b.yMax(), static_cast<float>(kHeight));
    h.step(kFrame);
    // Both players must read the same hint; the check after it rules out the two being equal
    // because both are empty.
    EXPECT_EQ(upper->findChild("hint2")->getComponent<Text>()->text,
              lower->findChild("hint")->getComponent<Text>()->text);
    EXPECT_FALSE(lower->findChild("hint")->getComponent<Text>()->text.empty());
}

}  // namespace
}  // namespace gloom

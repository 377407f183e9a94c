/*
 * Tests the background manager that sits on a camera, colours the gradient and copies scenery as
 * the player climbs. The fixture writes the environment number to the profile, builds a scene with
 * tagged marker templates, and moves the player one frame at a time; the tests then read back the
 * copies by tag and the handled heights from ys. The first frame does the set-up and can already
 * take a step, so several tests place the player or count objects around it with care.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/services/ProfileStore.h"
#include "support/SceneHarness.h"
#include "world/BgManager.h"
#include "world/EnvironmentColours.h"

namespace gloom {
namespace {

// Half the view's height, 5, times the aspect ratio: 2.8125, the x of the screen's edges.
constexpr float kHalfWidth = 5.0f * 1080.0f / 1920.0f;  // the default screen and camera

// The copies carry nothing but a tag, which is how placesOf and countWithTag find them.
Template marker(const std::string& tag) {
    return Template{tag, [tag](SceneObject& root) { root.setTag(tag); }};
}

// Two environments: 0 plain, 1 with every element, spacing `distance`.
std::string colourFile(int distance, int playerFlag = 1) {
    // A row holds the top, middle and bottom gradient colours, the two cube colours, then the
    // spacing in the sixth field and the player element flag in the eighth. The arguments change
    // row 1 alone; row 0 keeps a spacing of 10.
    return "#111111,#222222,#333333,#444444,#555555,10,0,0,0\n#0B1030,#3A2A6B,#F08A5D,#FFD166,#06D6A0," +
           std::to_string(distance) + ",0," + std::to_string(playerFlag) + ",1\n";
}

// The raw pointers belong to the loaded scene and are set by build(), so a test must call it
// before using them.
struct BgFixture : ::testing::Test {
    test::SceneHarness harness;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", harness.log());
    SceneObject* camera = nullptr;
    SceneObject* player = nullptr;
    BgManager* bg = nullptr;
    MaterialRef material = std::make_shared<Material>("Background");
    SceneObject* darkness[2] = {};
    SceneObject* playerElement[2] = {};

    void SetUp() override { harness.engine().provide(*profile); }

    void build(int lvl, int distance, int playerFlag = 1) {
        // The environment is chosen by this value, so it is stored before the scene loads.
        profile->setInt("Lvl", lvl);
        // The two numbers are captured by value, as the harness keeps the builder after build()
        // has returned and its parameters are gone.
        harness.load([&, distance, playerFlag](Scene& s) {
            camera = &s.createObject("Main Camera");
            camera->setTag("MainCamera");
            camera->addComponent<Camera>();
            player = &s.createObject("Player");
            for (int i = 0; i < 2; ++i) {
                darkness[i] = &s.createObject("darkness" + std::to_string(i));
                darkness[i]->setActive(false);
                playerElement[i] = &player->createChild("element" + std::to_string(i));
                // Element 0 starts on and element 1 off, so a test can see both that the set-up
                // switches on its own element and that it leaves the other alone.
                playerElement[i]->setActive(i == 0);
            }
            bg = &camera->addComponent<BgManager>();
            bg->player = *player;
            bg->bg = material;
            bg->bgColorsText = colourFile(distance, playerFlag);
            // Lists are indexed by environment: the empty slot 0 copies nothing, slot 1 a marker.
            bg->cameraElements = {Template{}, marker("CameraElement")};
            bg->darknessElement = {*darkness[0], *darkness[1]};
            bg->playerElement = {*playerElement[0], *playerElement[1]};
            bg->elementsBg = {Template{}, marker("Background")};
            bg->core = {Template{}, marker("Core")};
            bg->sidecore = {Template{}, marker("Side")};
            bg->kmIndicator = {Template{}, marker("Marker")};
        });
    }
    // One frame runs at the given height, so a test that jumps past a multiple of the spacing
    // skips that step.
    void playerAt(float y) {
        player->transform().setPosition({0, y, 0});
        harness.step();
    }
    // Tests rely on these coming in order of creation, for instance to take the newest with
    // back().
    std::vector<Vec3> placesOf(const char* tag) {
        std::vector<Vec3> out;
        for (SceneObject* o : harness.scene().findWithTag(tag)) out.push_back(o->transform().position());
        return out;
    }
};

TEST_F(BgFixture, SetUpColoursTheGradientAndSwitchesTheEnvironmentsElements) {
    build(1, 20);
    player->transform().setPosition({0, 0.6f, 0});  // rounds to 1: no step in the first frame
    harness.step();
    EXPECT_EQ(bg->index, 1);
    EXPECT_EQ(material->getColor("_ColorTop"), *parseHtmlColour("#0B1030"));
    EXPECT_EQ(material->getColor("_ColorMid"), *parseHtmlColour("#3A2A6B"));
    EXPECT_EQ(material->getColor("_ColorBot"), *parseHtmlColour("#F08A5D"));
    EXPECT_EQ(bg->cubeSwitch[0], *parseHtmlColour("#FFD166"));
    EXPECT_EQ(bg->cubeSwitch[1], *parseHtmlColour("#06D6A0"));
    EXPECT_EQ(bg->distance, 20);
    EXPECT_TRUE(bg->differentBrick);
    EXPECT_TRUE(darkness[1]->activeSelf());
    EXPECT_FALSE(darkness[0]->activeSelf());
    EXPECT_TRUE(playerElement[1]->activeSelf());
    EXPECT_TRUE(playerElement[0]->activeSelf());  // another environment's element is left alone

    const auto cameraElements = harness.scene().findWithTag("CameraElement");
    ASSERT_EQ(cameraElements.size(), 1u);
    EXPECT_EQ(cameraElements[0]->parent(), camera);
    EXPECT_EQ(cameraElements[0]->transform().position(), (Vec3{0, 1, 5}));
    // The set-up's three background copies around height 0, and no step yet.
    EXPECT_EQ(placesOf("Background"), (std::vector<Vec3>{{0, 0, 20}, {0, 20, 20}, {0, -20, 20}}));
    EXPECT_TRUE(bg->ys.empty());
}

TEST_F(BgFixture, PlayerElementFlagOtherThanOneHidesIt) {
    build(1, 20, 0);
    // Switched on by hand first, since it starts off and the check would otherwise pass without
    // the manager doing anything.
    playerElement[1]->setActive(true);
    harness.step();
    EXPECT_FALSE(playerElement[1]->activeSelf());
}

TEST_F(BgFixture, EnvironmentWithoutElementsCopiesNothing) {
    build(0, 20);
    // Row 0's spacing of 10 applies here, not the 20 passed to build(), hence seven steps from 0
    // to 60.
    for (int y = 0; y <= 60; ++y) playerAt(static_cast<float>(y));
    EXPECT_EQ(material->getColor("_ColorTop"), *parseHtmlColour("#111111"));
    for (const char* tag : {"Background", "Core", "Side", "Marker", "CameraElement"}) {
        EXPECT_EQ(harness.scene().countWithTag(tag), 0u) << tag;
    }
    EXPECT_EQ(bg->ys, (std::vector<float>{0, 10, 20, 30, 40, 50, 60}));  // the steps still count
}

TEST_F(BgFixture, AddBgCopiesAtTheHeightAndOneSpacingAboveAndBelow) {
    build(1, 25);
    harness.step();
    // Set-up and the step at height 0 have made their copies by now; they are counted here and cut
    // off below. The player stays at 0, so the next frame adds no step of its own.
    const std::size_t before = harness.scene().countWithTag("Background");
    bg->addBg(50);
    harness.step();
    auto places = placesOf("Background");
    places.erase(places.begin(), places.begin() + static_cast<long>(before));
    EXPECT_EQ(places, (std::vector<Vec3>{{0, 50, 20}, {0, 75, 20}, {0, 25, 20}}));
}

TEST_F(BgFixture, StepsEverySpacingOnceWithMarkersAtMultiplesOfAHundred) {
    build(1, 20);
    for (int y = 0; y <= 210; ++y) playerAt(static_cast<float>(y));
    // The fall lands again on 180, 120, 60 and 0, which are already in ys and must not be
    // repeated.
    for (int y = 210; y >= 0; y -= 3) playerAt(static_cast<float>(y));  // falling back: no second step
    playerAt(12.5f);                                                    // rounds to 12
    std::vector<float> expected;
    for (int d = 0; d <= 200; d += 20) expected.push_back(static_cast<float>(d));
    EXPECT_EQ(bg->ys, expected);
    // A step at a multiple of 100 puts its marker 100 higher: 0, 100 and 200 give 100, 200 and
    // 300.
    EXPECT_EQ(placesOf("Marker"), (std::vector<Vec3>{{0, 100, 0}, {0, 200, 0}, {0, 300, 0}}));
    EXPECT_EQ(harness.scene().countWithTag("Core"), expected.size());

    // One background element per step at base = d + 2 x spacing, after the set-up's three.
    auto backgrounds = placesOf("Background");
    ASSERT_EQ(backgrounds.size(), 3 + expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // With spacing 20 the step at 0 places its element at 40, and the step at 200 at 240.
        EXPECT_EQ(backgrounds[3 + i], (Vec3{0, expected[i] + 40, 20})) << i;
    }
}

TEST_F(BgFixture, CoreAndSideElementsStayInTheirBandsAndEveryStepHasASideElement) {
    build(1, 20);
    // The player starts at height 0, so this frame already takes the first step. sides stays 0, so
    // the loop's first round still checks what that step made.
    harness.step();
    const float left = -kHalfWidth, right = kHalfWidth;
    std::size_t sides = 0;
    bool sawLeft = false, sawRight = false;
    for (int d = 0; d <= 2000; d += 20) {
        playerAt(static_cast<float>(d));
        const float base = static_cast<float>(d + 40);
        const auto cores = placesOf("Core");
        ASSERT_FALSE(cores.empty());
        const Vec3 core = cores.back();
        EXPECT_GE(core.x, -3.0f);
        EXPECT_LE(core.x, 3.0f);
        // For the step at 0 the base is 40, so the core element must lie between 6.1 and 74; the
        // small extra term absorbs float error.
        EXPECT_GE(core.y, base + 0.1f - 34.0f - 1e-3f);
        EXPECT_LE(core.y, base + 34.0f + 1e-3f);
        EXPECT_EQ(core.z, 20.0f);
        const auto all = placesOf("Side");
        EXPECT_GE(all.size(), sides + 1) << d;  // at least one per step
        EXPECT_LE(all.size(), sides + 9) << d;
        // Starts at the old count, so each round looks at the new side elements alone, against the
        // base of their own step.
        for (std::size_t i = sides; i < all.size(); ++i) {
            // Side elements sit exactly on the left or right screen edge, never between.
            EXPECT_TRUE(std::abs(all[i].x - left) < 1e-4f || std::abs(all[i].x - right) < 1e-4f) << all[i].x;
            sawLeft |= all[i].x < 0;
            sawRight |= all[i].x > 0;
            EXPECT_GE(all[i].y, base - 36.0f - 1e-3f);
            EXPECT_LE(all[i].y, base + 36.0f + 1e-3f);
        }
        sides = all.size();
    }
    // Over 101 steps both edges must have been used.
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
}

TEST_F(BgFixture, SpacingOfThirtyPutsMarkersOnlyAtMultiplesOfThreeHundred) {
    build(1, 30);
    for (int y = 0; y <= 700; ++y) playerAt(static_cast<float>(y));
    // A step must be a multiple of both 30 and 100 to give a marker, so 0, 300 and 600 do, each
    // 100 higher.
    EXPECT_EQ(placesOf("Marker"), (std::vector<Vec3>{{0, 100, 0}, {0, 400, 0}, {0, 700, 0}}));
}

TEST_F(BgFixture, SpacingOfZeroMakesHeightZeroTheOnlyStep) {
    build(1, 0);
    // Passes through negative heights, 0 and positive ones; with no spacing to count by, 0 alone
    // is a step and still gives its marker at 100.
    for (int y = -5; y <= 40; ++y) playerAt(static_cast<float>(y));
    EXPECT_EQ(bg->ys, (std::vector<float>{0}));
    EXPECT_EQ(placesOf("Marker"), (std::vector<Vec3>{{0, 100, 0}}));
}

TEST_F(BgFixture, NoPlayerNoStep) {
    build(1, 20);
    // Cleared before the first frame, as the player stands at 0 and would otherwise cause a step
    // at once.
    bg->player.reset();
    harness.step(1.0f / 60, 5);
    EXPECT_TRUE(bg->ys.empty());
}

// Two managers follow the same player and point at each other through other; the heights of their
// cameras decide which one handles a step.
TEST_F(BgFixture, TwoPlayersOnlyTheHigherCameraStepsAndLevelCamerasBothDo) {
    build(1, 20);
    SceneObject& second = harness.scene().createObject("Second Camera");
    BgManager& other = second.addComponent<BgManager>();
    other.bgColorsText = colourFile(20);
    other.elementsBg = {Template{}, marker("Background")};
    other.player = *player;
    other.other = *camera;
    bg->other = second;
    // Height 1 is no multiple of 20, so both managers get their set-up frame without a step.
    player->transform().setPosition({0, 1, 0});
    harness.step();

    second.transform().setPosition({0, 5, 0});  // the second camera is higher
    playerAt(20);
    EXPECT_TRUE(bg->ys.empty());
    EXPECT_EQ(other.ys, (std::vector<float>{20}));

    camera->transform().setPosition({0, 5, 0});  // level: both step
    playerAt(40);
    // The step at 20 that the lower camera missed is not made up later.
    EXPECT_EQ(bg->ys, (std::vector<float>{40}));
    EXPECT_EQ(other.ys, (std::vector<float>{20, 40}));

    camera->transform().setPosition({0, 9, 0});  // now the main camera is higher
    playerAt(60);
    EXPECT_EQ(bg->ys, (std::vector<float>{40, 60}));
    EXPECT_EQ(other.ys, (std::vector<float>{20, 40}));
}

TEST_F(BgFixture, SwitchDarkChangesNothing) {
    build(1, 20);
    harness.step();
    // Counted after the first frame, so the copies from set-up and the step at 0 are already in
    // the number.
    const std::size_t objects = harness.scene().objectCount();
    const Color top = material->getColor("_ColorTop");
    bg->switchDark();
    harness.step();
    EXPECT_EQ(harness.scene().objectCount(), objects);
    EXPECT_EQ(material->getColor("_ColorTop"), top);
}

}  // namespace
}  // namespace gloom

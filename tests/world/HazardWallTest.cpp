/*
 * Builds a small scene with an electric wall and checks its width, its on and off phases and the
 * clock they follow. The fixture's build loads the scene, the first step starts the wall, and
 * later steps move time on to just before or just after a switch. The tests then read the state
 * from the pieces the wall drives: its collider, lightning and energy bars.
 */
#include <gtest/gtest.h>

#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiImage.h"
#include "support/SceneHarness.h"
#include "world/HElectify.h"

namespace gloom {
namespace {

// Half the view's height times its width-to-height ratio: 5 × 1080 / 1920 = 2.8125 units from the
// centre to each side.
constexpr float kHalfWidth = 5.0f * 1080.0f / 1920.0f;  // the default screen and camera
// Frame 42 ends at 2.94 s and frame 43 at 3.01 s, so rounding cannot decide on which side of the
// edge a frame falls.
constexpr float kFrame = 0.07f;                         // a frame that does not land exactly on the 3-second edge

// An electric wall at height 3, with its end pieces, two lightning effects and two energy bars.
struct WallFixture : ::testing::Test {
    test::SceneHarness h;
    SceneObject* wallObject = nullptr;
    HElectify* wall = nullptr;
    Collider2D* box = nullptr;
    UiImage* bar[2] = {};
    ParticleSystem* lightning[2] = {};

    // The collider and both effects must start in the same state, because on() expects them to
    // agree. Each call loads a new scene and replaces all the pointers above.
    void build(bool startsOn) {
        h.load([&, startsOn](Scene& s) {
            SceneObject& camera = s.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.addComponent<Camera>();
            wallObject = &s.createObject("Electric");
            wallObject->setTag("BrickDeath");
            wallObject->transform().setPosition({0, 3, 2});
            box = &wallObject->addComponent<Collider2D>();
            box->setTrigger(true);
            box->setEnabled(startsOn);
            wall = &wallObject->addComponent<HElectify>();
            wall->brickL = wallObject->createChild("brickL");
            wall->brickR = wallObject->createChild("brickR");
            for (int k = 0; k < 2; ++k) {
                SceneObject& t = wallObject->createChild(k == 0 ? "thunder" : "thunder2");
                lightning[k] = &t.addComponent<ParticleSystem>();
                t.setActive(startsOn);
                bar[k] = &wallObject->createChild(k == 0 ? "energy1" : "energy2").addComponent<UiImage>();
                bar[k]->setFillAmount(0);
            }
            wall->thunder = lightning[0];
            wall->thunder2 = lightning[1];
            wall->energy1 = bar[0];
            wall->energy2 = bar[1];
        });
    }
    // Reads the state from the first effect and reports a mismatch if the second effect or the
    // collider differs. The expectations are not fatal, so the caller still gets a value.
    bool on() const {
        const bool shown = lightning[0]->object().activeSelf();
        EXPECT_EQ(lightning[1]->object().activeSelf(), shown);
        EXPECT_EQ(box->enabled(), shown);
        return shown;
    }
    float elapsed() { return h.engine().time().timeSinceLevelLoad(); }
    // The small margin keeps a rounding error in the summed frames from adding one more frame when
    // the target is a multiple of the frame, such as 2.8 = 40 × 0.07.
    void stepTo(float t) {
        while (elapsed() < t - 1e-4f) h.step(kFrame);
    }
};

TEST_F(WallFixture, ItSpansTheScreenFromEdgeToEdge) {
    build(true);
    h.step(kFrame);
    EXPECT_NEAR(wall->brickL->transform().localPosition().x, -kHalfWidth, 1e-4);
    EXPECT_NEAR(wall->brickR->transform().localPosition().x, kHalfWidth, 1e-4);
    EXPECT_EQ(wall->brickL->transform().localPosition().y, 0);
    EXPECT_NEAR(lightning[0]->shape.radius, kHalfWidth, 1e-4);
    EXPECT_NEAR(lightning[1]->shape.radius, kHalfWidth, 1e-4);
    // The collider's size is the full width, 5.625, while an effect's radius reaches only from the
    // centre to one side.
    EXPECT_NEAR(box->size().x, 2 * kHalfWidth, 1e-4);
    EXPECT_FLOAT_EQ(box->size().y, 0.05f);
}

TEST_F(WallFixture, ItSwitchesEveryThreeSecondsWhileTheBarsFill) {
    for (bool startsOn : {true, false}) {
        build(startsOn);
        h.step(kFrame);  // the first frame starts the wall; its time counts
        stepTo(2.8f);
        EXPECT_EQ(on(), startsOn);
        // The frame that starts the wall counts at its start and again at its end.
        EXPECT_NEAR(bar[0]->fillAmount(), (elapsed() + kFrame) / 3, 1e-4);
        EXPECT_EQ(bar[1]->fillAmount(), bar[0]->fillAmount());
        stepTo(3.1f);
        EXPECT_EQ(on(), !startsOn);
        EXPECT_LT(bar[0]->fillAmount(), 0.1f);  // filling again from empty
        stepTo(5.9f);
        EXPECT_EQ(on(), !startsOn);
        EXPECT_GT(bar[0]->fillAmount(), 0.9f);
        stepTo(6.2f);
        EXPECT_EQ(on(), startsOn);
    }
}

TEST_F(WallFixture, ItsPhasesCountScaledTime) {
    build(true);
    h.step(kFrame);
    h.engine().time().setTimeScale(0);
    h.step(kFrame, 100);
    EXPECT_TRUE(on());
    h.engine().time().setTimeScale(0.5f);
    // At half speed a frame adds 0.035 s, so 80 frames add 2.8 s and the next eight add 0.28 s,
    // which carries the phase past three seconds. The 100 frames at scale zero must add nothing.
    h.step(kFrame, 80);  // 2.8 s of scaled time in all
    EXPECT_TRUE(on());
    h.step(kFrame, 8);
    EXPECT_FALSE(on());
}

}  // namespace
}  // namespace gloom

/*
 * Follows a burst of four particles as they fly to a target object. The test steps past the
 * one-second wait, measures the gain in speed over two seconds, and then checks where the
 * particles have landed.
 */
#include <gtest/gtest.h>

#include "platform/object/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/SceneHarness.h"
#include "world/ParticleTarget.h"

namespace gloom {
namespace {

TEST(ParticleTarget, WaitsASecondThenSpeedsUpByFiftyUnitsPerSecondEverySecond) {
    test::SceneHarness harness;
    ParticleTarget* flight = nullptr;
    ParticleSystem* effect = nullptr;
    harness.load([&](Scene& s) {
        SceneObject& goal = s.createObject("coinTarget");
        goal.transform().setPosition({30, 40, 5});
        SceneObject& o = s.createObject("psCoin");
        o.transform().setPosition({10, 10, 0});
        effect = &o.addComponent<ParticleSystem>();
        effect->main.playOnAwake = true;
        effect->main.looping = false;
        // The particles outlive the roughly three seconds of the test, and with a start speed of
        // zero only the flight moves them.
        effect->main.startLifetime = 20;
        effect->main.startSpeed = 0;
        effect->emission.rateOverTime = 0;
        effect->emission.bursts = {ParticleSystem::Burst{0, 4}};
        flight = &o.addComponent<ParticleTarget>();
        flight->target = goal;
    });
    harness.stepSeconds(0.9f, 0.01f);
    EXPECT_FALSE(flight->t);
    EXPECT_EQ(flight->speed, 0);
    harness.stepSeconds(0.12f, 0.01f);
    EXPECT_TRUE(flight->t);
    float early = flight->speed;
    harness.stepSeconds(2, 0.01f);
    EXPECT_NEAR(flight->speed - early, 100, 0.5f);
    ASSERT_EQ(effect->particleCount(), 4);
    // The goal (20, 30) seen from the effect is 36 units away: every particle has landed on it.
    for (const Particle& p : effect->particles()) {
        // Positions are relative to the effect: (30 - 10, 40 - 10) gives (20, 30). The goal's
        // depth of 5 is not followed, so z stays 0.
        EXPECT_FLOAT_EQ(p.position.x, 20);
        EXPECT_FLOAT_EQ(p.position.y, 30);
        EXPECT_FLOAT_EQ(p.position.z, 0);
    }
}

}  // namespace
}  // namespace gloom

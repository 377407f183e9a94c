#include <gtest/gtest.h>

#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::SceneHarness;
using PS = ParticleSystem;

// Counts the trigger reports of the effect on its object and what the lists held at each report.
struct TriggerListener : Component {
    int reports = 0;
    int lastInside = 0, lastEnter = 0;
    void onParticleTrigger() override {
        ++reports;
        std::vector<Particle> list;
        auto* ps = object().getComponent<PS>();
        lastInside = ps->getTriggerParticles(PS::TriggerEvent::Inside, list);
        lastEnter = ps->getTriggerParticles(PS::TriggerEvent::Enter, list);
    }
};

struct TriggerScene {
    SceneHarness h;
    PS* ps = nullptr;
    TriggerListener* listener = nullptr;
    Collider2D* player = nullptr;

    // One particle rises from y = -2 at 2 units per second through a 1 x 1 box around the origin:
    // inside from y = -0.5 (0.75 s) to y = 0.5 (1.25 s).
    explicit TriggerScene(PS::TriggerAction inside = PS::TriggerAction::Callback) {
        h.load([&](Scene& s) {
            SceneObject& p = s.createObject("Player");
            player = &p.addComponent<Collider2D>();
            player->setBox({1, 1});
            SceneObject& gun = s.createObject("Gun");
            gun.transform().setPosition({0, -2, 0});
            ps = &gun.addComponent<PS>();
            ps->main.simulationSpace = PS::SimulationSpace::World;
            ps->main.startSpeed = 2;
            ps->main.startLifetime = 3;
            ps->shape.enabled = false;
            ps->emission.rateOverTime = 0;
            ps->emission.setBurst(0, {0, 1});
            ps->trigger.enabled = true;
            ps->trigger.setCollider(0, player);
            ps->trigger.inside = inside;
            listener = &gun.addComponent<TriggerListener>();
        });
    }
    float y() const { return ps->particleCount() ? ps->particles()[0].position.y : -99; }
};

TEST(ParticleTriggers, EnteringAListedColliderReportsToTheEffectsObject) {
    TriggerScene t;
    const float dt = 0.0625f;
    t.h.step(dt);  // the burst
    int frames = 1;
    while (t.y() < -0.5f && frames < 40) {
        EXPECT_EQ(t.listener->reports, 0);
        t.h.step(dt);
        ++frames;
    }
    ASSERT_GE(t.y(), -0.5f);
    EXPECT_EQ(t.listener->reports, 1);
    EXPECT_EQ(t.listener->lastEnter, 1);
    EXPECT_EQ(t.listener->lastInside, 1);
    EXPECT_EQ(t.ps->particles()[0].insideMask, 1u);

    t.h.step(dt);  // still inside: reported again, but not as entering
    EXPECT_EQ(t.listener->reports, 2);
    EXPECT_EQ(t.listener->lastEnter, 0);
    EXPECT_EQ(t.listener->lastInside, 1);

    while (t.y() <= 0.5f) t.h.step(dt);
    const int reports = t.listener->reports;
    t.h.step(dt, 3);  // out again: nothing more
    EXPECT_EQ(t.listener->reports, reports);
    EXPECT_EQ(t.ps->triggerParticleCount(PS::TriggerEvent::Inside), 0);
    EXPECT_EQ(t.ps->particleCount(), 1);
}

TEST(ParticleTriggers, KillInsideRemovesTheParticleWithoutAReport) {
    TriggerScene t(PS::TriggerAction::Kill);
    t.h.step(0.0625f, 20);
    EXPECT_EQ(t.ps->particleCount(), 0);
    EXPECT_EQ(t.listener->reports, 0);  // a killed particle is in no list
}

TEST(ParticleTriggers, ADisabledOrDestroyedColliderIsNotTested) {
    TriggerScene t;
    t.player->setEnabled(false);
    t.h.step(0.0625f, 20);
    EXPECT_EQ(t.listener->reports, 0);
    t.player->object().destroy();
    t.h.step(0.0625f);
    EXPECT_EQ(t.ps->trigger.getCollider(0), nullptr);
}

}  // namespace
}  // namespace gloom

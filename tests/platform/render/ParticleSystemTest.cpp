/*
 * Runs particle effects frame by frame and checks emission, playback control, reading and writing
 * of live particles, motion and drawing. Most tests start from one shared effect, change its
 * modules while the scene loads, then step the harness and count or inspect the particles. Tests
 * that need exact numbers replace the steady rate with bursts and set the start speed to zero, so
 * that whatever movement remains has one cause. Random values come from seeds, which makes whole
 * runs comparable.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindZone.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::SceneHarness;
using PS = ParticleSystem;

// An effect that emits straight up out of a circle, slow enough to stay around.
PS& makeEffect(Scene& s, const char* name = "Effect", Vec3 at = {}) {
    SceneObject& o = s.createObject(name);
    o.transform().setPosition(at);
    PS& ps = o.addComponent<PS>();
    // With at least 4 seconds to live, particles do not die of age in the shorter tests, so counts
    // change through emission alone.
    ps.main.startLifetime = {4, 6};
    ps.main.startSpeed = {1, 3};
    ps.main.startSize = {0.1f, 0.3f};
    ps.shape.type = PS::ShapeType::Circle;
    // At the 0.0625 second frames used below this is exactly one particle per frame.
    ps.emission.rateOverTime = 16;
    return ps;
}

// Returns copies, because the harness and the effect's own list are gone once this function ends.
std::vector<Particle> runAndRead(std::uint64_t seed, int frames) {
    SceneHarness h(seed);
    PS* ps = nullptr;
    h.load([&](Scene& s) { ps = &makeEffect(s); });
    h.step(0.0625f, frames);  // frames of a binary-exact length keep the counts exact
    std::vector<Particle> out;
    ps->getParticles(out);
    return out;
}

TEST(ParticleEmission, TheSameSeedGivesTheSameParticles) {
    std::vector<Particle> a = runAndRead(42, 24), b = runAndRead(42, 24), c = runAndRead(43, 24);
    ASSERT_EQ(a.size(), 24u);  // 16 per second for 1.5 s
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].startLifetime, b[i].startLifetime);
    }
    ASSERT_EQ(c.size(), a.size());
    bool differs = false;
    // One differing position is enough. Two seeds may agree on single values, so not every
    // particle is required to differ.
    for (std::size_t i = 0; i < a.size(); ++i) differs = differs || !(a[i].position == c[i].position);
    EXPECT_TRUE(differs);
}

// The effect emits for a second, and the scene's generator must still give the same next number as
// in a scene without it. Otherwise adding a visual effect would change gameplay.
TEST(ParticleEmission, EffectsLeaveTheGamesRandomDrawsAlone) {
    auto nextDrawAfterASecond = [](bool withEffect) {
        SceneHarness h(5);
        h.load([&](Scene& s) {
            if (withEffect) makeEffect(s);
        });
        h.step(0.0625f, 16);
        return h.scene().random().next();
    };
    EXPECT_EQ(nextDrawAfterASecond(true), nextDrawAfterASecond(false));
}

TEST(ParticleEmission, AFixedSeedGivesTheSameParticlesWhateverTheEngineSeed) {
    auto firstPosition = [](std::uint64_t engineSeed) {
        SceneHarness h(engineSeed);
        PS* ps = nullptr;
        h.load([&](Scene& s) {
            ps = &makeEffect(s);
            // Set while the scene loads, before the first step draws any start values.
            ps->randomSeed = 99;
        });
        h.step(0.0625f, 4);
        return ps->particles().at(0).position;
    };
    EXPECT_EQ(firstPosition(1), firstPosition(2));
}

TEST(ParticleEmission, StartValuesStayInsideTheirRanges) {
    // 40 frames are 2.5 seconds, less than the shortest lifetime, so no particle has been removed.
    std::vector<Particle> ps = runAndRead(7, 40);
    for (const Particle& p : ps) {
        EXPECT_GE(p.startLifetime, 4);
        EXPECT_LE(p.startLifetime, 6);
        EXPECT_GE(p.startSize, 0.1f);
        EXPECT_LE(p.startSize, 0.3f);
        // No force acts on this effect, so the current speed is still the start speed.
        float speed = p.velocity.length();
        EXPECT_GE(speed, 1 - 1e-4f);
        EXPECT_LE(speed, 3 + 1e-4f);
        // Circle of radius 1: start point plus the distance flown along the outward direction.
        EXPECT_LE(p.position.xy().length(), 1 + speed * p.age() + 1e-3f);
    }
}

TEST(ParticleEmission, BurstsFireAtTheirTimesAndEveryLoop) {
    SceneHarness h;
    PS* ps = nullptr;
    h.load([&](Scene& s) {
        ps = &makeEffect(s);
        ps->emission.rateOverTime = 0;
        ps->main.duration = 1;
        ps->emission.bursts = {{0, 5}, {0.5f, 3}, {0.75f, 2, 3, 0.0625f}};  // the last at 0.75, 0.8125, 0.875
    });
    // Each entry advances by some frames and gives the total afterwards. A burst fires in the
    // frame that starts at its time: after 8 frames the clock is at 0.5 and the count still 5, and
    // the 9th adds 3. Frames 13 to 15 add 2 each, and the 17th opens the next loop with another 5.
    struct Step {
        int frames;
        int expected;
    } steps[] = {{1, 5}, {7, 5}, {1, 8}, {3, 8}, {1, 10}, {1, 12}, {1, 14}, {1, 14}, {1, 19}};
    for (const Step& st : steps) {
        h.step(0.0625f, st.frames);
        EXPECT_EQ(ps->particleCount(), st.expected) << "at " << h.engine().time().time();
    }
}

TEST(ParticleEmission, ASingleCycleStopsEmittingThenStopsPlayingWhenItsParticlesAreGone) {
    SceneHarness h;
    PS* ps = nullptr;
    h.load([&](Scene& s) {
        ps = &makeEffect(s);
        ps->main.looping = false;
        ps->main.duration = 0.5f;
        ps->main.startLifetime = 0.8f;
        ps->emission.rateOverTime = 0;
        ps->emission.setBurst(0, {0, 4});
    });
    h.step(0.05f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    // This reaches 0.55 seconds, past the 0.5 second cycle but short of the 0.8 second lifetime,
    // so emission has ended while the effect still counts as playing.
    h.step(0.05f, 10);  // past the end of the cycle
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4);
    h.step(0.05f, 10);  // past the particles' lifetime
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    // Playing a finished effect starts its cycle from the beginning, so the burst at time 0 fires
    // again.
    ps->play();
    h.step(0.05f);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST(ParticleEmission, ABurstSetBeforeTheEffectIsShownPaysThatMany) {
    SceneHarness h;
    PS* ps = nullptr;
    SceneObject* group = nullptr;
    h.load([&](Scene& s) {
        group = &s.createObject("heartGroup");
        // Switched off before the effect is added, so it cannot start playing with the burst of
        // 30.
        group->setActive(false);
        ps = &group->createChild("psHeart").addComponent<PS>();
        ps->emission.rateOverTime = 0;
        ps->emission.setBurst(0, {0, 30});
    });
    h.step(0.05f, 3);
    EXPECT_EQ(ps->particleCount(), 0);
    // Writing index 0 again replaces that burst rather than adding one, so showing the group pays
    // 7, not 30 or 37.
    ps->emission.setBurst(0, {0, 7});
    group->setActive(true);
    h.step(0.05f);
    EXPECT_EQ(ps->particleCount(), 7);
    EXPECT_EQ(ps->emission.burstCount(), 1);
}

TEST(ParticleEmission, EmitWorksWhileStoppedAndRespectsTheParticleCap) {
    SceneHarness h;
    PS* ps = nullptr;
    h.load([&](Scene& s) {
        ps = &makeEffect(s);
        ps->main.playOnAwake = false;
        ps->main.maxParticles = 12;
    });
    EXPECT_FALSE(ps->isPlaying());
    // Particles from a direct call exist at once, without a step.
    ps->emit(5);
    EXPECT_EQ(ps->particleCount(), 5);
    h.step(0.05f, 4);
    EXPECT_EQ(ps->particleCount(), 5);  // not playing: no rate emission, but the particles live on
    // 5 + 20 would be 25; the cap cuts it to 12.
    ps->emit(20);
    EXPECT_EQ(ps->particleCount(), 12);
}

// Takes one effect through pause, resume, stop and clear. The particles live at least 4 seconds,
// so none dies of age during the test and the counts show only what the calls did.
TEST(ParticlePlayback, StopLetsParticlesFinishOrClearsThemAndPauseFreezes) {
    SceneHarness h;
    PS* ps = nullptr;
    h.load([&](Scene& s) { ps = &makeEffect(s); });
    h.step(0.05f, 10);
    const int live = ps->particleCount();
    ASSERT_GT(live, 0);

    ps->pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    std::vector<Particle> before, after;
    ps->getParticles(before);
    h.step(0.05f, 5);
    ps->getParticles(after);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(before[0].position, after[0].position);

    ps->play();  // resumes
    EXPECT_TRUE(ps->isPlaying());
    // Two steps are 0.1 second, long enough at 16 per second for at least one new particle.
    h.step(0.05f, 2);
    EXPECT_GT(ps->particleCount(), live);

    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    const int kept = ps->particleCount();
    ps->getParticles(before);
    h.step(0.05f);
    ps->getParticles(after);
    EXPECT_EQ(ps->particleCount(), kept);
    EXPECT_NE(before[0].position, after[0].position);  // still flying
    EXPECT_TRUE(ps->isAlive());

    // The first argument includes the child effects; the second removes the live particles instead
    // of letting them finish.
    ps->stop(true, PS::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST(ParticlePlayback, PlayAndStopReachChildEffects) {
    SceneHarness h;
    PS *parent = nullptr, *child = nullptr;
    h.load([&](Scene& s) {
        parent = &makeEffect(s, "Gun");
        child = &parent->object().createChild("Glow").addComponent<PS>();
        // Neither effect starts by itself, so the child's state comes only from calls on the
        // parent.
        parent->main.playOnAwake = child->main.playOnAwake = false;
    });
    parent->play();
    EXPECT_TRUE(child->isPlaying());
    parent->stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent->stop();
    EXPECT_FALSE(child->isPlaying());
    parent->play(false);
    EXPECT_FALSE(child->isPlaying());
}

TEST(ParticlePlayback, NoSimulationWhileTheTimeScaleIsZero) {
    SceneHarness h;
    PS* ps = nullptr;
    h.load([&](Scene& s) { ps = &makeEffect(s); });
    h.step(0.05f, 4);
    const int n = ps->particleCount();
    std::vector<Particle> before, after;
    ps->getParticles(before);
    h.engine().time().setTimeScale(0);
    // The frames still run but carry no game time, so nothing may be emitted, aged or moved.
    h.step(0.05f, 10);
    ps->getParticles(after);
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_EQ(before[0].position, after[0].position);
}

TEST(LiveParticles, WrittenParticlesMoveOnFromWhereTheyWerePut) {
    SceneHarness h;
    PS* ps = nullptr;
    h.load([&](Scene& s) {
        ps = &makeEffect(s, "Flight", {10, 0, 0});
        ps->emission.rateOverTime = 0;
        // Without a speed of their own the particles stay where they are written, which lets the
        // positions be compared exactly after a step.
        ps->main.startSpeed = 0;
        ps->emission.setBurst(0, {0, 6});
    });
    h.step(0.05f);
    std::vector<Particle> list;
    ASSERT_EQ(ps->getParticles(list), 6);
    // Fly every particle toward a goal, landing on it when closer than the step (as a flight does).
    const Vec3 goal{-2, 3, 0};
    for (Particle& p : list) p.position = moveTowards(p.position, goal, 100);
    // Dropped when the list is written back, so the count falls from 6 to 5 before any step.
    list[5].remainingLifetime = 0;  // written as dead: removed
    ps->setParticles(list);
    EXPECT_EQ(ps->particleCount(), 5);
    h.step(0.05f);
    ps->getParticles(list);
    for (const Particle& p : list) EXPECT_EQ(p.position, goal);
    EXPECT_NEAR(ps->worldPosition(list[0]).x, 8, 1e-5f);  // local space: relative to the effect

    // Reading a few and writing them back leaves the rest alone.
    std::vector<Particle> few;
    ASSERT_EQ(ps->getParticles(few, 2), 2);
    for (Particle& p : few) p.position = {0.2f, 0.4f, 0};
    // Only the first two entries are overwritten. The list keeps its order, so entry 2 still holds
    // the goal.
    ps->setParticles(few, 2);
    ps->getParticles(list);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].position, (Vec3{0.2f, 0.4f, 0}));
    EXPECT_EQ(list[1].position, (Vec3{0.2f, 0.4f, 0}));
    EXPECT_EQ(list[2].position, goal);
}

TEST(ParticleMotion, LocalParticlesMoveWithTheirObjectAndWorldOnesStay) {
    SceneHarness h;
    PS *local = nullptr, *world = nullptr;
    h.load([&](Scene& s) {
        for (PS** ps : {&local, &world}) {
            *ps = &makeEffect(s);
            (*ps)->emission.rateOverTime = 0;
            (*ps)->main.startSpeed = 0;
            (*ps)->shape.enabled = false;
            (*ps)->emission.setBurst(0, {0, 1});
        }
        world->main.simulationSpace = PS::SimulationSpace::World;
    });
    h.step(0.05f);
    // Both objects move after their particle was born: the local one is carried along to x = 5,
    // the world one stays at 0.
    local->transform().setPosition({5, 0, 0});
    world->transform().setPosition({5, 0, 0});
    h.step(0.05f);
    EXPECT_NEAR(local->worldPosition(local->particles()[0]).x, 5, 1e-5f);
    EXPECT_NEAR(world->worldPosition(world->particles()[0]).x, 0, 1e-5f);
}

TEST(ParticleMotion, GravityAndACollisionPlaneThatBouncesOrKills) {
    SceneHarness h;
    PS *bouncy = nullptr, *dying = nullptr;
    SceneObject* floor = nullptr;
    h.load([&](Scene& s) {
        // The floor is made first because the loop below looks it up by tag while the scene is
        // still loading.
        floor = &s.createObject("Floor");
        floor->setTag("ParticleCollider");
        floor->transform().setPosition({0, -1, 0});
        for (PS** ps : {&bouncy, &dying}) {
            *ps = &makeEffect(s);
            (*ps)->emission.rateOverTime = 0;
            (*ps)->main.startSpeed = 0;
            (*ps)->main.startSize = 0;
            (*ps)->main.gravityModifier = 1;
            (*ps)->shape.enabled = false;
            (*ps)->emission.setBurst(0, {0, 1});
            (*ps)->collision.enabled = true;
            (*ps)->collision.setPlane(0, s.findFirstWithTag("ParticleCollider"));
        }
        // A loss of 1 takes the whole lifetime at the first touch, so this particle dies where the
        // other one bounces.
        dying->collision.lifetimeLoss = 1;
    });
    h.step(0.02f);
    ASSERT_EQ(bouncy->particleCount(), 1);
    // Free fall for 1 unit takes about 0.45 s.
    bool bounced = false;
    float lowest = 0;
    for (int i = 0; i < 50; ++i) {
        h.step(0.02f);
        // Fetched anew after each step, since a step may change the list that the reference points
        // into.
        const Particle& p = bouncy->particles()[0];
        lowest = std::min(lowest, p.position.y);
        if (bouncy->collisionsLastStep() > 0) {
            bounced = true;
            EXPECT_GT(p.velocity.y, 0);
            // Both particles fall alike, so stopping at the first bounce also checks below that
            // the other one died no later than this step.
            break;
        }
    }
    EXPECT_TRUE(bounced);
    EXPECT_GE(lowest, -1 - 1e-4f);
    EXPECT_EQ(dying->particleCount(), 0);
}

TEST(ParticleMotion, WindPushesOnlyEffectsThatTakeExternalForces) {
    SceneHarness h;
    PS *blown = nullptr, *calm = nullptr;
    h.load([&](Scene& s) {
        WindZone& w = s.createObject("Wind").addComponent<WindZone>();
        w.windMain = 2;
        // Turbulence and pulses are off, which leaves a steady push of 2 along x.
        w.windTurbulence = 0;
        w.windPulseMagnitude = 0;
        for (PS** ps : {&blown, &calm}) {
            *ps = &makeEffect(s);
            (*ps)->emission.rateOverTime = 0;
            (*ps)->main.startSpeed = 0;
            (*ps)->shape.enabled = false;
            (*ps)->emission.setBurst(0, {0, 1});
        }
        blown->externalForces.enabled = true;
    });
    // The first step emits the particle and the other 20 push it: 20 * 0.05 * 2 gives a speed of
    // 2. Adding speed before position in each step gives 1.05 units of travel, against 1 for exact
    // motion, and the tolerance takes in both.
    h.step(0.05f, 21);  // one second of wind after the burst
    EXPECT_NEAR(blown->particles()[0].velocity.x, 2, 1e-3f);
    EXPECT_NEAR(blown->particles()[0].position.x, 1.05f, 0.06f);
    EXPECT_EQ(calm->particles()[0].position.x, 0);
}

TEST(ParticleDrawing, QuadsFadeOverTheirLifeAndCullOffScreen) {
    SceneHarness h;
    PS* ps = nullptr;
    h.engine().input().setScreenSize(1080, 1920);
    h.load([&](Scene& s) {
        SceneObject& c = s.createObject("Main Camera");
        c.setTag("MainCamera");
        c.addComponent<Camera>();
        ps = &makeEffect(s);
        ps->emission.rateOverTime = 0;
        ps->main.startSpeed = 0;
        ps->main.startSize = 0.5f;
        ps->main.startLifetime = 2;
        ps->shape.enabled = false;
        ps->emission.setBurst(0, {0, 1});
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.color = Gradient::fade();
    });
    h.step(0.05f);
    h.step(0.05f, 19);  // 1 s old: half way
    DrawList list;
    list.width = 1080;
    list.height = 1920;
    // Batching is off so that the particle's quad stays a draw item of its own with four vertices.
    h.scene().system<RenderSystem>().batching = false;
    h.scene().system<RenderSystem>().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 2u);
    const DrawItem& quad = list.items[1];
    ASSERT_EQ(quad.vertices.size(), 4u);
    // The margin covers one step more or less of age: 0.05 of a 2 second life changes the alpha by
    // 0.025.
    EXPECT_NEAR(quad.vertices[0].color.a, 0.5f, 0.03f);
    // Half a unit across at 192 pixels per unit, centred on the screen.
    EXPECT_NEAR(quad.vertices[1].position.x - quad.vertices[0].position.x, 96, 1e-3f);
    // The view is 10 units high on 1920 pixels, so half a unit is 96 pixels and the left edge lies
    // 48 left of the middle, at 492.
    EXPECT_NEAR(quad.vertices[0].position.x, 540 - 48, 1e-3f);
    EXPECT_TRUE(ps->isVisible());
    // The particle is in local space and goes along to y = 40, far above the view's top at 5.
    // Visibility changes without a step.
    ps->transform().setPosition({0, 40, 0});
    EXPECT_FALSE(ps->isVisible());
}

}  // namespace
}  // namespace gloom

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/PlayerManagerTest.h"
#include "platform/services/Log.h"
#include "world/Gun.h"
#include "world/ParticleManager.h"

namespace gloom {
namespace {

using test::RunWorld;

constexpr float kFrame = 1.0f / 60;

int countLines(const Log& log, const std::string& text) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(), [&](const LogLine& l) { return l.text == text; }));
}

TEST(GunAim, TheTurnIsMinusTheElevationOnEitherSide) {
    struct Case {
        Vec3 target;
        float angle;
    };
    const Case cases[] = {
        {{3, 3, 0}, -45},  {{-3, 3, 0}, -45},  // the same on the left and on the right
        {{0, 2, 0}, -90},  {{2, -2, 0}, 45},   // straight above; below and to the side
        {{0, 2, -2}, -45}, {{5, 0, 0}, 0},     // the depth counts in the flat distance; level
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Gun::aimAngle({0, 0, 0}, c.target), c.angle, 1e-4) << c.target.x << "," << c.target.y;
    }
}

// A gun to the right of the blob, firing along its left: a gun body with the gun and its bullets on
// a child, as the climb's gun is made.
class GunTest : public ::testing::Test, public RunWorld {
protected:
    SceneObject* gunBody = nullptr;
    Gun* gun = nullptr;
    ParticleSystem* bullets = nullptr;

    void SetUp() override { profile->setInt("Heart", 0); }

    void build(Vec3 at, float period = 0.9f) {
        configure = [this, at, period](Scene& s, PlayerManager&) {
            player->addComponent<Collider2D>();  // the blob's outline
            gunBody = &s.createObject("GunBody");
            gunBody->transform().setPosition(at);
            SceneObject& barrel = gunBody->createChild("part");
            barrel.transform().setLocalEulerAngles({0, 0, 90});
            bullets = &barrel.addComponent<ParticleSystem>();
            bullets->main.duration = period;
            bullets->main.playOnAwake = false;
            bullets->main.startLifetime = 3;
            bullets->main.startSpeed = 3;
            bullets->main.startSize = 0.2f;
            bullets->main.simulationSpace = ParticleSystem::SimulationSpace::World;
            bullets->emission.rateOverTime = 0;
            ParticleSystem::Burst burst;
            burst.count = 1;
            bullets->emission.bursts = {burst};
            bullets->shape.radius = 0;
            bullets->shape.angle = 0;
            bullets->trigger.inside = ParticleSystem::TriggerAction::Callback;
            bullets->trigger.enter = ParticleSystem::TriggerAction::Ignore;
            gun = &barrel.addComponent<Gun>();
        };
        load();
    }
    void stepUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && !done(); ++i) h.step(kFrame);
    }
};

TEST_F(GunTest, ItFindsThePlayerAndPutsTheBlobFirstOnItsTriggerList) {
    build({2, 0, 0});
    EXPECT_EQ(gun->player.get(), player);
    EXPECT_EQ(gun->part.get(), bullets);
    EXPECT_TRUE(bullets->trigger.enabled);
    EXPECT_EQ(bullets->trigger.getCollider(0), player->getComponent<Collider2D>());
    EXPECT_NEAR(gunBody->transform().localEulerAngles().z, 0, 1e-4);  // level with the player
}

TEST_F(GunTest, ItFiresWhileThePlayerIsAtOrAboveItAndFallsSilentBelow) {
    build({2, 0, 0});  // level: it fires
    EXPECT_TRUE(bullets->isPlaying());
    EXPECT_EQ(countLines(h.log(), "inizia"), 1);
    h.step(kFrame, 3);
    EXPECT_EQ(countLines(h.log(), "inizia"), 1);  // once, not every frame
    gunBody->transform().setPosition({2, 0.5f, 0});
    h.step(kFrame);
    EXPECT_FALSE(bullets->isPlaying());
    EXPECT_EQ(countLines(h.log(), "stop"), 1);
    EXPECT_NEAR(gunBody->transform().localEulerAngles().z, Gun::aimAngle({2, 0.5f, 0}, player->transform().position()),
                1e-3);
    EXPECT_GT(gunBody->transform().localEulerAngles().z, 0);  // it looks down at the blob
    const int emitted = bullets->particleCount();
    h.step(kFrame, 120);
    EXPECT_LE(bullets->particleCount(), emitted);  // nothing new while the player is below
    EXPECT_EQ(countLines(h.log(), "stop"), 1);
    gunBody->transform().setPosition({2, -0.5f, 0});
    h.step(kFrame);
    EXPECT_TRUE(bullets->isPlaying());
    EXPECT_EQ(countLines(h.log(), "inizia"), 2);
}

TEST_F(GunTest, ItFiresOneBulletPerPeriodOfScaledTime) {
    build({40, -1, 0}, 0.5f);  // far away: no bullet reaches the blob
    // The first bullet left in the first frame.
    const float start = h.engine().time().timeSinceLevelLoad() - h.engine().time().frameDeltaTime();
    auto until = [&](float t) {
        while (h.engine().time().timeSinceLevelLoad() - start < t) h.step(kFrame);
    };
    until(1.9f);
    EXPECT_EQ(bullets->particleCount(), 4);  // at 0, 0.5, 1 and 1.5 seconds
    until(2.4f);
    EXPECT_EQ(bullets->particleCount(), 5);
}

TEST_F(GunTest, ABulletThatReachesTheBlobIsOneHazardHit) {
    struct Case {
        const char* name;
        bool shield;
        float hp;
        float hpAfter;
        bool runEnds;
    };
    const Case cases[] = {
        {"full life", false, 1, 0.75f, false},
        {"shield", true, 1, 1, false},
        {"last quarter", false, 0.25f, 0.25f, true},
    };
    for (const Case& c : cases) {
        h.log().clear();
        build({2, 0, 0});
        pm->shield = c.shield;
        pm->hp = c.hp;
        Ref<PlayerManager> run(pm);
        stepUntil([&] { return countLines(h.log(), "1") > 0; }, 2);
        ASSERT_EQ(countLines(h.log(), "1"), 1) << c.name;  // the count of bullets inside the blob
        EXPECT_EQ(!run, c.runEnds) << c.name;
        if (!run) continue;
        EXPECT_FLOAT_EQ(run->hp, c.hpAfter) << c.name;
        EXPECT_EQ(bullets->particleCount(), 0) << c.name;  // the bullet is spent
        h.step(kFrame);
        EXPECT_TRUE(bullets->isPlaying()) << c.name;  // the player is still level: it fires again
        EXPECT_EQ(countLines(h.log(), "inizia"), 2) << c.name;
        h.step(kFrame, 12);  // less than the next bullet's flight
        EXPECT_FLOAT_EQ(run->hp, c.hpAfter) << c.name;
        EXPECT_EQ(countLines(h.log(), "1"), 1) << c.name;
    }
}

// Particles of a hazard that end the run at once: an emitter to the right of the blob, aimed at it,
// with the blob on its trigger list.
class ParticleHazardTest : public ::testing::Test, public RunWorld {
protected:
    ParticleManager* hazard = nullptr;

    void build(int hearts) {
        profile->setInt("Heart", hearts);
        configure = [this](Scene& s, PlayerManager&) {
            Collider2D& outline = player->addComponent<Collider2D>();
            SceneObject& emitter = s.createObject("Bullet");
            emitter.transform().setPosition({2, 0, 0});
            emitter.transform().setEulerAngles({0, 0, 90});
            auto& ps = emitter.addComponent<ParticleSystem>();
            ps.main.startSpeed = 3;
            ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
            ps.main.startSize = 0.2f;
            ps.emission.rateOverTime = 2;
            ps.shape.radius = 0;
            ps.shape.angle = 0;
            ps.trigger.enabled = true;
            ps.trigger.setCollider(0, &outline);
            hazard = &emitter.addComponent<ParticleManager>();
        };
        load();
    }
};

TEST_F(ParticleHazardTest, ItFindsThePlayerManagerOfThePlayer) {
    build(0);
    EXPECT_EQ(hazard->player.get(), pm);
}

TEST_F(ParticleHazardTest, AParticleEndsTheRunAtOnceWhateverTheLife) {
    build(0);
    Ref<PlayerManager> run(pm);
    for (int i = 0; i < 180 && run; ++i) h.step(kFrame);
    EXPECT_FALSE(run);  // from full life, with no heart for a revival
}

TEST_F(ParticleHazardTest, WithHeartsLeftTheRevivalIsOfferedAtFullLife) {
    build(5);
    for (int i = 0; i < 180 && !pm->revivalOffered(); ++i) h.step(kFrame);
    EXPECT_TRUE(pm->revivalOffered());
    EXPECT_FLOAT_EQ(pm->hp, 1);
}

TEST_F(ParticleHazardTest, TheShieldAbsorbsIt) {
    build(0);
    pm->shield = true;
    h.step(kFrame, 120);
    EXPECT_FALSE(pm->ended());
    EXPECT_FALSE(pm->revivalOffered());
    EXPECT_FLOAT_EQ(pm->hp, 1);
}

}  // namespace
}  // namespace gloom

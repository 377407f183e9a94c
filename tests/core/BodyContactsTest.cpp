/*
 * Puts tagged pickups and hazards on the blob and checks what each touch does to the run's
 * counters, life, sounds, effects and links. SetUp registers the effect templates and the
 * recording links, loads the scene and runs one frame; each test then places objects at the blob's
 * position and steps time. A long frame holds several physics steps, so one overlap is seen
 * repeatedly and shows whether a touch counts once or on every step. The links only record calls,
 * except that they also decide which objects are ghosts and destroy them.
 */
#include <algorithm>
#include <string>

#include "core/PlayerManagerTest.h"
#include "platform/services/Log.h"

namespace gloom {
namespace {

using test::RecordingLinks;
using test::RunWorld;

constexpr float kFrame = 1.0f / 60;

// Ghosts are the objects named "Ghost" here.
class GhostLinks : public RecordingLinks {
public:
    // Names are stored as copies, so they can still be compared after the objects are gone.
    std::vector<std::string> destroyed;
    // The name decides, not the tag, so a test can turn an ordinary deadly brick into a ghost by
    // renaming it.
    bool isGhost(SceneObject& o) override { return o.name() == "Ghost"; }
    void destroyGhost(SceneObject& o) override {
        destroyed.push_back(o.name());
        o.destroy();
    }
};

class BodyContactsTest : public ::testing::Test, public RunWorld {
protected:
    GhostLinks ghostLinks;
    ParticleSystem* hitEffect = nullptr;

    void SetUp() override {
        resources.addTemplate("Effects/CoinTaken", {"CoinTaken", [](SceneObject&) {}});
        resources.addTemplate("Effects/ExplosionTaken", {"ExplosionTaken", [](SceneObject&) {}});
        // The lambda dereferences the templates when it runs, so both must be registered before
        // the scene is loaded.
        configure = [this](Scene& s, PlayerManager& p) {
            p.coinTemplate = *resources.getTemplate("Effects/CoinTaken");
            p.explosionTemplate = *resources.getTemplate("Effects/ExplosionTaken");
            hitEffect = &s.createObject("destroyParticle").addComponent<ParticleSystem>();
            // With playOnAwake off, a playing effect can only mean that a hit started it.
            hitEffect->main.playOnAwake = false;
            p.destroyParticle = hitEffect;
        };
        provideServices(false);
        // Registered under the interface type and before the load, so that the run reports to
        // ghostLinks, whose records the tests read.
        h.engine().provide<PlayerManagerLinks>(ghostLinks);
        h.load([this](Scene& s) { build(s, {}); }, "gameE0");
        h.step(kFrame);
    }
    Vec3 at() const { return player->transform().position(); }
    // One frame long enough for three physics steps.
    void longFrame() { h.step(0.05f); }
};

TEST_F(BodyContactsTest, ACoinCountsOnceEvenWhenTouchedOnSeveralSteps) {
    SceneObject& coin = pickup("Coin", at());
    // Copied before the step because the coin is gone by the time the effect's position is
    // compared.
    const Vec3 where = coin.transform().position();
    longFrame();
    EXPECT_EQ(pm->counters[0], 1);
    EXPECT_EQ(pm->countersPartial[0], 1);
    EXPECT_EQ(uiTexts[0]->text, "1");
    EXPECT_EQ(audio.count("body4"), 1);
    EXPECT_EQ(ghostLinks.hints, std::vector<int>{1});
    h.step(kFrame, 3);
    EXPECT_EQ(countNamed("Coin"), 0);
    EXPECT_EQ(pm->counters[0], 1);
    SceneObject* effect = h.scene().find("CoinTaken");
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->transform().position().x, where.x);
    EXPECT_FLOAT_EQ(effect->transform().position().y, where.y);
    // The effect takes x and y from the coin, but its z is expected at 1.5.
    EXPECT_FLOAT_EQ(effect->transform().position().z, 1.5f);
}

TEST_F(BodyContactsTest, AChestCountsOnceAndStaysWithItsColliderOff) {
    SceneObject& chest = pickup("Chest", at());
    longFrame();
    // The chest stays in the scene on top of the blob, so these extra frames would count it again
    // if its collider were still on.
    h.step(kFrame, 10);
    EXPECT_EQ(pm->counters[3], 1);
    EXPECT_EQ(audio.count("body3"), 1);
    EXPECT_EQ(ghostLinks.hints, std::vector<int>{4});
    EXPECT_EQ(ghostLinks.extraCounters, std::vector<int>{0});
    EXPECT_EQ(countNamed("Chest"), 1);
    EXPECT_FALSE(chest.getComponent<Collider2D>()->enabled());
}

TEST_F(BodyContactsTest, KeysAndExplosionsAreCountedWhereTheyWereTaken) {
    // The 4 stored keys must not leak into the run's own counter, which goes from 1 to 2.
    profile->setInt("Keys", 4);
    pm->counters[2] = 1;  // one key already in this run
    pickup("Key", at());
    pickup("Explosion", at() + Vec3{0.1f, 0, 0});
    pm->hp = 0.75f;
    longFrame();
    EXPECT_EQ(pm->counters[2], 2);
    // This counter starts a run at 20, so one explosion makes 21, while its partial counter starts
    // at 0 and reads 1.
    EXPECT_EQ(pm->counters[1], 21);
    EXPECT_EQ(pm->countersPartial[1], 1);
    EXPECT_EQ(pm->countersPartial[2], 1);
    // The two pickups together add 0.02 life: 0.75 becomes 0.77, shown as 77.
    EXPECT_FLOAT_EQ(pm->hp, 0.77f);
    EXPECT_EQ(lifeText->text, "77");
    EXPECT_EQ(audio.count("body2"), 1);
    EXPECT_EQ(audio.count("body0"), 1);
    EXPECT_EQ(ghostLinks.extraCounters, std::vector<int>{1});
    std::vector<int> hints = ghostLinks.hints;
    // Sorted because the order in which the two overlaps are handled does not matter to this test.
    std::sort(hints.begin(), hints.end());
    EXPECT_EQ(hints, (std::vector<int>{0, 5}));
    h.step(kFrame);
    EXPECT_EQ(countNamed("ExplosionTaken"), 2);  // a key shows the explosion effect too
}

TEST_F(BodyContactsTest, AShieldedDeadlyBrickIsDestroyedAtNoCost) {
    pm->shield = true;
    pickup("BrickDeath", at());
    longFrame();
    // Without the shield a hazard hit would take 0.25.
    EXPECT_FLOAT_EQ(pm->hp, 1);
    EXPECT_TRUE(h.log().contains("Distruggi scossa"));
    EXPECT_EQ(audio.count("camera3"), 1);
    EXPECT_TRUE(hitEffect->isPlaying());
    h.step(kFrame);
    EXPECT_EQ(countNamed("BrickDeath"), 0);
}

TEST_F(BodyContactsTest, TheBigGhostCostsATenthThenAHit) {
    pickup("BigGhost", at());
    longFrame();
    EXPECT_FLOAT_EQ(pm->hp, 0.65f);  // 1 - 0.1 - 0.25, once
    h.step(kFrame, 3);
    // The object still overlaps for three more frames, so an unchanged 0.65 shows that the cost is
    // charged once.
    EXPECT_FLOAT_EQ(pm->hp, 0.65f);
}

TEST_F(BodyContactsTest, AGhostIsDestroyedItsOwnWay) {
    SceneObject& ghost = pickup("BrickDeath", at());
    // The BrickDeath tag stays; only the new name sends the contact down the ghost path, so the
    // brick's log line must be missing.
    ghost.setName("Ghost");
    longFrame();
    EXPECT_EQ(ghostLinks.destroyed, std::vector<std::string>{"Ghost"});
    EXPECT_EQ(audio.count("camera2"), 1);
    EXPECT_FALSE(h.log().contains("Distruggi scossa"));
    // One plain hit, 1 - 0.25, without the extra tenth that the big ghost costs.
    EXPECT_FLOAT_EQ(pm->hp, 0.75f);
}

TEST_F(BodyContactsTest, AHoleDrawsTheBlobInAndKeepsHitting) {
    SceneObject& hole = h.scene().createObject("Hole");
    hole.setTag("Hole");
    hole.transform().setPosition(at() + Vec3{2, 0, 0});
    const float x0 = at().x;
    // The pull is measured against level time, because the run's time scale need not be 1.
    const double t0 = h.engine().time().timeSinceLevelLoad();
    h.stepSeconds(1);
    const double scaled = h.engine().time().timeSinceLevelLoad() - t0;
    // 0.5 / d units per second: 0.25 at 2 units, a little more as it closes in.
    const float moved = at().x - x0;
    // The lower bound is the speed at the starting distance less 5% for stepping. The upper bound
    // is the speed at 1.6 units, 0.3125 per second. Over one scaled second the distance shrinks
    // from 2 to about 1.73, so the move is about 0.27.
    EXPECT_GT(moved, 0.25f * scaled * 0.95f);
    EXPECT_LT(moved, 0.5f / 1.6f * scaled);

    // Touching it is a hazard hit on every step of the overlap.
    Collider2D& c = hole.addComponent<Collider2D>();
    // The collider is added only now, so the first part measured the pull alone, without any hits.
    c.setCircle(0.8f);
    c.setTrigger(true);
    hole.transform().setPosition(at());
    longFrame();
    // At least two steps must hit: 1 - 2 * 0.25 = 0.5. The bound is open below because more steps
    // may overlap.
    EXPECT_LE(pm->hp, 0.5f);
}

TEST_F(BodyContactsTest, OtherTagsDoNothing) {
    pickup("Brick", at());
    pickup("Untagged", at());
    longFrame();
    EXPECT_FLOAT_EQ(pm->hp, 1);
    // 20 is what the second counter holds at the start of a run, so this array means that nothing
    // changed.
    EXPECT_EQ(pm->counters, (std::array<int, 7>{0, 20, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(audio.played().empty());
}

TEST_F(BodyContactsTest, JumpTracksAndMagnets) {
    pickup("Magnet", at());
    pickup("CoinMagnet", at());
    longFrame();
    EXPECT_EQ(pm->counters[5], 1);
    EXPECT_TRUE(pm->attraction);
    EXPECT_TRUE(pm->coinAttraction);

    SceneObject& track = pickup("JumpTrack", at());
    h.step(kFrame);
    // Removed after one frame so the blob can leave. Touches on several steps may each count,
    // hence the lower bounds below.
    track.destroy();
    h.step(kFrame, 2);
    EXPECT_GE(pm->counters[6], 1);
    EXPECT_GE(audio.count("body1"), 1);
    EXPECT_GT(body->velocity().y, 1);
}

TEST_F(BodyContactsTest, AGlitchGlassRampsTheCameraGlitchUpAndDown) {
    pickup("GlitchGlass", at());
    longFrame();
    EXPECT_FALSE(ghostLinks.glitchEnabled);  // after 0.1 s
    h.stepSeconds(0.2f);
    EXPECT_TRUE(ghostLinks.glitchEnabled);
    h.stepSeconds(3);
    // Every strength the run has sent so far; three seconds in, the ramp is close to its top and
    // must never have stepped back.
    const float peak = *std::max_element(ghostLinks.glitch.begin(), ghostLinks.glitch.end());
    EXPECT_GT(peak, 0.65f);
    EXPECT_LT(peak, 0.7f);
    EXPECT_TRUE(std::is_sorted(ghostLinks.glitch.begin(), ghostLinks.glitch.end()));
    EXPECT_TRUE(h.log().contains("0"));
    h.stepSeconds(9);  // ten seconds of full distortion in all
    EXPECT_TRUE(ghostLinks.glitchEnabled);
    // By now the hold is over and the ramp down has finished, which must also switch the effect
    // off.
    h.stepSeconds(3);
    EXPECT_FALSE(ghostLinks.glitchEnabled);
}

TEST_F(BodyContactsTest, TheGlitchEndsWithTheRun) {
    pickup("GlitchGlass", at());
    longFrame();
    h.stepSeconds(1);
    ASSERT_TRUE(ghostLinks.glitchEnabled);
    // With no life left, a fall ends the run at once. The glitch is still ramping up here, so only
    // the end of the run can switch it off within one frame.
    pm->hp = 0;
    pm->gameOver(false, false);
    h.step(kFrame);
    EXPECT_FALSE(ghostLinks.glitchEnabled);
}

}  // namespace
}  // namespace gloom

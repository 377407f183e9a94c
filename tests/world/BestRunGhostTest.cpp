/*
 * Tests the ghost that replays the best run's path beside the player. positionAt is checked alone
 * as a pure function of track and time; the other tests build a small scene around the component,
 * with an in-memory profile and a replay library, and watch its sprite and label as frames pass.
 * What the ghost should find must be stored before load() and the first step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/replay/ReplayLibrary.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "support/SceneHarness.h"
#include "world/BestRunGhost.h"

namespace gloom {
namespace {

// Each point is a time in seconds and a position; the heights rise from 0 to 50 over three
// seconds.
const std::vector<ReplayTrackPoint> kTrack = {{0, {0, 0}}, {1, {1, 10}}, {2, {-1, 30}}, {3, {0, 50}}};

TEST(BestRunGhost, StandsWhereTheBestRunWasAtThatMoment) {
    struct Case {
        float t;
        Vec2 at;
    };
    // Times outside the track hold its first or last point. At 1.25 s the ghost is a quarter of
    // the way from (1, 10) to (-1, 30), which is (0.5, 15).
    const Case cases[] = {{-1, {0, 0}},        {0, {0, 0}},  {0.5f, {0.5f, 5}}, {1, {1, 10}},
                          {1.25f, {0.5f, 15}}, {3, {0, 50}}, {9, {0, 50}}};
    for (const Case& c : cases) {
        const Vec2 p = BestRunGhost::positionAt(kTrack, c.t);
        EXPECT_NEAR(p.x, c.at.x, 1e-5) << c.t;
        EXPECT_NEAR(p.y, c.at.y, 1e-5) << c.t;
    }
    EXPECT_EQ(BestRunGhost::positionAt({}, 1), (Vec2{0, 0}));
}

struct GhostWorld {
    test::SceneHarness h;
    Log log;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", log);
    ReplayLibrary library{{}, log};
    BestRunGhost* ghost = nullptr;
    SpriteRenderer* sprite = nullptr;
    TextMesh* label = nullptr;

    // The services are provided before any scene loads, so the ghost can look them up when it
    // starts.
    GhostWorld() {
        h.engine().provide(*profile);
        h.engine().provide(library);
    }
    void load() {
        h.load([this](Scene& s) {
            SceneObject& o = s.createObject("bestRunGhost");
            sprite = &o.addComponent<SpriteRenderer>();
            label = &o.createChild("height").addComponent<TextMesh>();
            ghost = &o.addComponent<BestRunGhost>();
            ghost->look = *sprite;
            ghost->heightText = *label;
        });
    }
};

TEST(BestRunGhost, ClimbsTheKeptBestRunsTrackThenFades) {
    GhostWorld w;
    Replay best;
    best.track = kTrack;
    w.library.keep(best, 50);
    w.load();
    // A frame of zero length starts the ghost without moving time, so the full alpha can be
    // checked before any fading.
    w.h.step(0.0f);
    EXPECT_TRUE(w.sprite->enabled());
    EXPECT_FLOAT_EQ(w.sprite->color.a, BestRunGhost::kAlpha);
    w.h.engine().time().setTimeScale(1);
    w.h.stepSeconds(1.5f, 0.05f);
    const Vec3 p = w.ghost->transform().position();
    // The track climbs 20 a second here, so one 0.05 s frame is worth 1; the tolerance of 0.6
    // allows about half a frame.
    EXPECT_NEAR(p.y, 20, 0.6f);  // between the points at 1 and 2 s
    // A height of 100 reads as one km, so 20 shows as 0.2.
    EXPECT_EQ(w.label->text, "0.2 km");
    w.h.stepSeconds(3, 0.05f);  // a second past the end
    EXPECT_FALSE(w.sprite->enabled());
}

TEST(BestRunGhost, StaysAwayWhenSwitchedOffOrWithoutABestRun) {
    GhostWorld off;
    Replay best;
    best.track = kTrack;
    off.library.keep(best, 50);
    off.profile->setInt(BestRunGhost::GHOST, 0);
    off.load();
    off.h.step(0.05f);
    EXPECT_FALSE(off.sprite->enabled());
    off.ghost->setShown(true);  // the pause panel's switch
    // The fallback of -1 tells a stored 1 from a missing key.
    EXPECT_EQ(off.profile->getInt(BestRunGhost::GHOST, -1), 1);
    off.h.step(0.05f);
    EXPECT_TRUE(off.sprite->enabled());

    GhostWorld none;  // a first run: nothing kept yet
    none.load();
    none.h.step(0.05f);
    EXPECT_FALSE(none.sprite->enabled());
}

}  // namespace
}  // namespace gloom

// Physics benchmarks: one fixed step of the blob among 200 static colliders (rows of platforms),
// resting on a platform and while it is kept moving by pushes; and one step of 200 falling boxes.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/scene/Time.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// 200 platforms in rows of four, 2.5 units apart, with the blob on the lowest row.
SoftBody& platformColumn(Scene& s) {
    for (int i = 0; i < 200; ++i) {
        SceneObject& o = s.createObject("Platform");
        const int row = i / 4, col = i % 4;
        // Columns are 1.5 units apart and odd rows are shifted right by 0.5. Platform 5 is row 1,
        // column 1, so it lies at x = -2.25 + 1.5 + 0.5 = -0.25, y = 2.5. The last row, 49, is at
        // y = 122.5.
        o.transform().setPosition(
            {-2.25f + 1.5f * static_cast<float>(col) + (row % 2) * 0.5f, 2.5f * static_cast<float>(row), 0});
        o.addComponent<Collider2D>().setBox({1.0f, 0.3f});
    }
    SceneObject& player = s.createObject("Player");
    // Straight above platform 0, which is at {-2.25, 0}, so the blob drops onto it.
    player.transform().setPosition({-2.25f, 0.8f, 0});
    SoftBody& blob = player.addComponent<SoftBody>();
    blob.setMass(0.8f);
    blob.setMaterial(std::make_shared<PhysicsMaterial2D>(PhysicsMaterial2D{0.8f, 0.3f}));
    return blob;
}

void BM_BlobStepAmong200Colliders_Resting(benchmark::State& state) {
    test::SceneHarness h;
    SoftBody* blob = nullptr;
    h.load([&](Scene& s) { blob = &platformColumn(s); });
    // 150 steps of 0.02 s, run before the timing starts, so that the fall and the landing are not
    // measured.
    h.stepSeconds(3.0f, 0.02f);  // settled on its platform
    PhysicsWorld& world = h.scene().system<PhysicsWorld>();
    // Steps the physics world directly, so the rest of an engine step stays out of the figure.
    for (auto _ : state) world.fixedStep(Time::kFixedDeltaTime);
    state.counters["y"] = blob->position().y;
}
BENCHMARK(BM_BlobStepAmong200Colliders_Resting)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_BlobStepAmong200Colliders_Moving(benchmark::State& state) {
    test::SceneHarness h;
    SoftBody* blob = nullptr;
    h.load([&](Scene& s) { blob = &platformColumn(s); });
    PhysicsWorld& world = h.scene().system<PhysicsWorld>();
    int step = 0;
    for (auto _ : state) {
        // The first push comes at step 40 with side = 1, the next at step 80 with side = -1, and
        // so on.
        if (++step % 40 == 0) {
            // A jump-sized push, alternating sides, keeps it bouncing between the platforms.
            const float side = (step / 40) % 2 ? 1.0f : -1.0f;
            blob->addForce({60 * side, 150});
            // The same push again, but at one vertex of the base shape instead of on the blob as a
            // whole.
            blob->addForceAtLocalPoint({60 * side, 150}, blob->baseShape().vertex(4));
        }
        // Brings a blob that has left the rows back to its starting point. The upper limit of 100
        // lies below the top row at 122.5, so there are always platforms above it to hit.
        if (blob->position().y > 100 || blob->position().y < -5) blob->setPosition({-2.25f, 0.8f});
        world.fixedStep(Time::kFixedDeltaTime);
    }
    state.counters["y"] = blob->position().y;
}
BENCHMARK(BM_BlobStepAmong200Colliders_Moving)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TwoHundredFallingBoxes(benchmark::State& state) {
    test::SceneHarness h;
    h.load([&](Scene& s) {
        SceneObject& floor = s.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<Collider2D>().setBox({40, 1});
        for (int i = 0; i < 200; ++i) {
            SceneObject& o = s.createObject("Box");
            // Twenty columns one unit apart, x from -10 to 9, in ten layers, y from 1 to 10. Box
            // 45 is in column 5, layer 2, at {-5, 3}.
            o.transform().setPosition({-10.0f + static_cast<float>(i % 20), 1.0f + static_cast<float>(i / 20), 0});
            o.addComponent<Rigidbody2D>();
            o.addComponent<Collider2D>().setBox({0.8f, 0.8f});
        }
    });
    PhysicsWorld& world = h.scene().system<PhysicsWorld>();
    // Nothing settles beforehand, so the fall itself is timed. The mean covers both falling and
    // landed boxes, and its mix depends on how many iterations are run.
    for (auto _ : state) world.fixedStep(Time::kFixedDeltaTime);
}
BENCHMARK(BM_TwoHundredFallingBoxes)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

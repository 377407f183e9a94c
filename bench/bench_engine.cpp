// Engine benchmarks: a frame with many waiting routines, and finding by tag as the scene grows.

#include <benchmark/benchmark.h>

#include "support/SceneHarness.h"

namespace gloom {
namespace {

struct Owner : Component {};

// Never returns: after each wait it waits again, so the number of routines stays constant. At 1/60
// s a step, one wait lasts 60,000 steps, so in nearly every measured step the routines are only
// waiting.
Routine waitLong() {
    for (;;) co_await waitSeconds(1000.0f);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    test::SceneHarness h;
    Owner* owner = nullptr;
    h.load([&](Scene& s) { owner = &s.createObject("Owner").addComponent<Owner>(); });
    for (int i = 0; i < state.range(0); ++i) owner->startRoutine(waitLong());
    for (auto _ : state) h.step(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(h.scene().routines().count());
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindFiftyByTag(benchmark::State& state) {
    test::SceneHarness h;
    Scene& s = h.load();
    const int total = static_cast<int>(state.range(0));
    for (int i = 0; i < total; ++i) {
        SceneObject& o = s.createObject("o");
        // Tags 50 objects whatever the scene's size: every 20th of 1,000, every 2,000th of
        // 100,000. The argument must be at least 50, or the divisor is zero, and a multiple of 50
        // for exactly 50 tags.
        if (i % (total / 50) == 0) o.setTag("Coin");
    }
    for (auto _ : state) benchmark::DoNotOptimize(s.findWithTag("Coin"));
    state.counters["found"] = static_cast<double>(s.findWithTag("Coin").size());
}
BENCHMARK(BM_FindFiftyByTag)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

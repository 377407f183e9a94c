// Run-scene benchmarks: a headless frame of the run (logic and physics), a frame drawn offscreen at
// 540 x 960, the frame cost low and high in the climb (each on its own, and the two side by side for
// their ratio), and memory over a long autoplay session and over one long carried climb.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <vector>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "app/FrameDrawing.h"
#include "runtime/GameRuntime.h"
#include "content/Game.h"
#include "core/PlayerManager.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SoftBody.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace gloom {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Run {
    RecordingAudio audio;
    std::unique_ptr<GameRuntime> runtime;
    explicit Run(bool autoplay, int width = 1080, int height = 1920) {
        RunOptions o;
        o.headless = true;
        o.seed = 7;
        o.screenWidth = width;
        o.screenHeight = height;
        o.assetsDir = findAssetsDir("", "").string();
        // A profile past its first launch: the menus send a first launch to the tutorial.
        o.profileSettings.push_back({"FirstTime", ProfileSetting::Kind::Int, "1"});
        runtime = std::make_unique<GameRuntime>(o, audio);
        std::string error;
        runtime->loadFirstScene("gameE0", error);
        if (autoplay) startAutoplay(scene());
    }
    Engine& engine() { return runtime->engine(); }
    Scene& scene() { return *engine().scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(kDt);
    }
    PlayerManager* player() { return scene().findComponent<PlayerManager>(); }
};

// Climbing with the bot: the run's typical frame.
void BM_RunFrameHeadless(benchmark::State& state) {
    Run run(true);
    run.frames(60 * 8);  // past the intro, climbing
    for (auto _ : state) run.frames(1);
    state.counters["objects"] = static_cast<double>(run.scene().objectCount());
}
BENCHMARK(BM_RunFrameHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_RunFrameDrawnOffscreen(benchmark::State& state) {
    Run run(true, 540, 960);
    run.frames(60 * 8);
    OffscreenRenderer offscreen;
    DrawList list;
    for (auto _ : state) {
        drawFrame(run.scene(), list, 540, 960);
        offscreen.draw(list, run.runtime->textures());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_RunFrameDrawnOffscreen)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The frame at a height: the blob is carried to the height and kept there (kinematic), the darkness
// just below, the spawner and the clean-up running as in a climb. The carried blob cannot dodge, so it
// is kept shielded and at full life: a hit, a revival offer (which pauses the run) or the end of the
// run would otherwise decide what is measured. The counters tell whether the run was still going.
void holdAt(Run& run, SceneObject* camera, float y) {
    if (PlayerManager* pm = run.player()) {
        if (auto* body = pm->object().getComponent<SoftBody>()) {
            if (!body->isKinematic()) body->setKinematic(true);  // carried: gathers no speed of its own
            body->setPosition({0, y});
        }
        if (pm->darkness) pm->darkness->transform().setPosition({0, y - 8, 1.5f});
        pm->shield = true;
        pm->hp = 1;
    }
    if (camera) camera->transform().setPosition({0, y + 1.5f, 0});
}

// One measured frame at the height (kept out of line so a profiler can count it alone).
[[gnu::noinline]] void measuredFrame(Run& run, SceneObject* camera, float y) {
    holdAt(run, camera, y);
    run.frames(1);
}

// A run carried to a height: the climb there at half a unit a frame with the camera alongside, so
// every height spawns its rows, everything spawned comes into view, and the clean-up runs.
struct Climb {
    Run run{false};
    SceneObject* camera = nullptr;
    float target;
    explicit Climb(float height) : target(height) {
        run.frames(60 * 6);
        run.engine().input().pressFinger(0, {700, 700});
        run.engine().input().releaseFinger(0, {700, 700});
        run.frames(2);
        camera = run.scene().find("Main Camera");
        for (float y = 0; y <= target; y += 0.5f) {
            holdAt(run, camera, y);
            run.frames(1);
        }
    }
    void frame() { measuredFrame(run, camera, target); }
};

void BM_FrameAtHeight(benchmark::State& state) {
    Climb climb(static_cast<float>(state.range(0)));
    Run& run = climb.run;
    for (auto _ : state) climb.frame();
    state.counters["objects"] = static_cast<double>(run.scene().objectCount());
    state.counters["alive"] = run.player() ? 1 : 0;
    state.counters["paused"] = run.player() && run.player()->pause ? 1 : 0;
    if (auto* physics = run.scene().findSystem<PhysicsWorld>()) {
        state.counters["bodies"] = physics->box2d().GetBodyCount();
        state.counters["stepParts"] = physics->lastStepParts();
    }
    state.counters["playerY"] = run.player() ? run.player()->object().transform().position().y : -1;
    if (std::getenv("GLOOMHOP_BENCH_TAGS")) {
        std::map<std::string, int> names;
        for (SceneObject* o : run.scene().allObjects()) ++names[o->tag() + ":" + o->name()];
        std::fprintf(stderr, "-- at height %lld: %zu objects in %s\n", static_cast<long long>(state.range(0)),
                     run.scene().objectCount(), run.scene().name().c_str());
        for (auto& [n, c] : names)
            if (c > 5) std::fprintf(stderr, "   %s %d\n", n.c_str(), c);
    }
}
BENCHMARK(BM_FrameAtHeight)
    ->Arg(50)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The two heights side by side in one process, in alternating batches of frames, so a machine that
// speeds up or slows down while measuring (a shared one) weighs on both alike. Each iteration is one
// batch of each; the counters give the median batch's frame at each height and their ratio.
double secondsPerFrame(Climb& climb, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) climb.frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_FrameCostHighOverLow(benchmark::State& state) {
    Climb low(50), high(5000);
    std::vector<double> lows, highs;
    for (auto _ : state) {
        lows.push_back(secondsPerFrame(low, 100));
        highs.push_back(secondsPerFrame(high, 100));
    }
    const double l = median(lows), h = median(highs);
    state.counters["lowUs"] = l * 1e6;
    state.counters["highUs"] = h * 1e6;
    state.counters["ratio"] = l > 0 ? h / l : 0;
    state.counters["lowObjects"] = static_cast<double>(low.run.scene().objectCount());
    state.counters["highObjects"] = static_cast<double>(high.run.scene().objectCount());
}
BENCHMARK(BM_FrameCostHighOverLow)->Iterations(60)->Unit(benchmark::kMillisecond);

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Thirty simulated minutes of autoplay; a run that ends is started again. Besides the memory, the
// counters give the highest climb and the most objects a run's scene held.
void BM_AutoplayThirtyMinutes(benchmark::State& state) {
    for (auto _ : state) {
        Run run(true);
        long first = 0, peak = 0, last = 0;
        int runs = 1;
        std::size_t peakObjects = 0;
        float best = 0;
        const int frames = 60 * 60 * 30;
        for (int f = 0; f < frames; ++f) {
            run.frames(1);
            if (PlayerManager* pm = run.player()) best = std::max(best, pm->object().transform().position().y);
            if (f % 60 == 0) peakObjects = std::max(peakObjects, run.scene().objectCount());
            if (run.scene().findWithTag("Arm").empty()) {
                run.engine().scenes().loadNow("gameE0");
                startAutoplay(run.scene());
                ++runs;
            }
            if (f == 60 * 60) first = residentKiB();
            if (f % 3600 == 0) peak = std::max(peak, residentKiB());
        }
        last = residentKiB();
        state.counters["rssAfter1minKiB"] = static_cast<double>(first);
        state.counters["rssPeakKiB"] = static_cast<double>(peak);
        state.counters["rssAfter30minKiB"] = static_cast<double>(last);
        state.counters["runs"] = runs;
        state.counters["objects"] = static_cast<double>(run.scene().objectCount());
        state.counters["peakObjects"] = static_cast<double>(peakObjects);
        state.counters["bestHeight"] = best;
        state.counters["logLines"] = static_cast<double>(run.engine().log().lines().size());
    }
}
BENCHMARK(BM_AutoplayThirtyMinutes)->Unit(benchmark::kSecond)->Iterations(1);

// Thirty simulated minutes of one run that never ends: the blob carried up at three units a second
// (as in BM_FrameAtHeight) to 5,400 units, so the scene and the memory are seen over a long climb.
void BM_CarriedClimbThirtyMinutes(benchmark::State& state) {
    for (auto _ : state) {
        Run run(false);
        run.frames(60 * 6);
        run.engine().input().pressFinger(0, {700, 700});
        run.engine().input().releaseFinger(0, {700, 700});
        run.frames(2);
        SceneObject* camera = run.scene().find("Main Camera");
        long first = 0, peak = 0;
        std::size_t objectsAfter1min = 0, peakObjects = 0;
        const int frames = 60 * 60 * 30;
        for (int f = 0; f < frames; ++f) {
            holdAt(run, camera, static_cast<float>(f) * 3.0f / 60.0f);
            run.frames(1);
            if (f == 60 * 60) {
                first = residentKiB();
                objectsAfter1min = run.scene().objectCount();
            }
            if (f % 60 == 0) peakObjects = std::max(peakObjects, run.scene().objectCount());
            if (f % 3600 == 0) peak = std::max(peak, residentKiB());
            if (std::getenv("GLOOMHOP_BENCH_TAGS") && f % (60 * 60 * 5) == 0)
                std::fprintf(stderr, "-- minute %d: %ld KiB resident, %zu KiB in use, %zu objects, %zu log lines\n",
                             f / 3600, residentKiB(), mallinfo2().uordblks / 1024, run.scene().objectCount(),
                             run.engine().log().lines().size());
        }
        state.counters["rssAfter1minKiB"] = static_cast<double>(first);
        state.counters["rssPeakKiB"] = static_cast<double>(peak);
        state.counters["rssAfter30minKiB"] = static_cast<double>(residentKiB());
        state.counters["objectsAfter1min"] = static_cast<double>(objectsAfter1min);
        state.counters["objectsAfter30min"] = static_cast<double>(run.scene().objectCount());
        state.counters["peakObjects"] = static_cast<double>(peakObjects);
        state.counters["alive"] = run.player() ? 1 : 0;
        state.counters["logLines"] = static_cast<double>(run.engine().log().lines().size());
    }
}
BENCHMARK(BM_CarriedClimbThirtyMinutes)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

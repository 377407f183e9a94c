// Start-up benchmarks: what a headless launch costs before its first frame, and what one core gets
// through when it checks a whole run (a start and three minutes of the bot's play).
//
// BM_HeadlessStart*       in this process: services, the installed game and the first scene, one frame
// BM_ProcessStart         the program itself (`gloomhop --headless --frames 1`), exec to exit, as CPU
//                         of the child; GLOOMHOP_BENCH_COMPARE=/path/to/another/gloomhop measures a
//                         second build beside it in the same run (their figures alternate)
// BM_ThreeMinuteBotRun    a start and 10,800 frames at 1/60 s of autoplay, as `gloomhop --headless
//                         --autoplay --seconds 180` does it; "runsPerCoreSecond" is how many one core
//                         checks in a second
// BM_WarmThreeMinuteBotRun the same three minutes on an engine kept from run to run: the services, the
//                         art's layout and the templates stay, each run reseeds the random source and
//                         loads a fresh run scene, nothing drawn (what a checking server could keep warm per worker;
//                         the profile is the kept one, so this is a cost, not a checked result)
//
// CPU time is the process's (every thread), the figure that says how much a core does.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "content/Game.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/scene/Scene.h"
#include "runtime/GameRuntime.h"

namespace gloom {
namespace {

constexpr float kDt = 1.0f / 60.0f;

RunOptions headless(const std::string& scene) {
    RunOptions o;
    o.headless = true;
    o.seed = 7;
    o.scene = scene;
    o.assetsDir = findAssetsDir("", "").string();
    o.profileSettings.push_back({"FirstTime", ProfileSetting::Kind::Int, "1"});
    return o;
}

// A runtime built, its first scene loaded and one frame run; the tear-down is not counted.
void startOnce(benchmark::State& state, const std::string& scene) {
    RecordingAudio audio;
    auto runtime = std::make_unique<GameRuntime>(headless(scene), audio);
    std::string error;
    runtime->loadFirstScene(scene, error);
    runtime->engine().frame(kDt);
    benchmark::DoNotOptimize(runtime->engine().scene());
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
}

void BM_HeadlessStartRun(benchmark::State& state) {
    for (auto _ : state) startOnce(state, "gameE0");
}
BENCHMARK(BM_HeadlessStartRun)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_HeadlessStartSplash(benchmark::State& state) {
    for (auto _ : state) startOnce(state, "");
}
BENCHMARK(BM_HeadlessStartSplash)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

double childCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the program once with its output thrown away; false when it could not be run.
bool runProgram(const std::string& program) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(127);
        execl(program.c_str(), program.c_str(), "--headless", "--frames", "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The CPU of one launch of each program, in turns; the first is this build's.
void BM_ProcessStart(benchmark::State& state) {
    std::vector<std::string> programs{GLOOMHOP_PROGRAM};
    if (const char* other = std::getenv("GLOOMHOP_BENCH_COMPARE"); other && *other) programs.emplace_back(other);
    std::vector<double> cpu(programs.size(), 0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const double before = childCpuSeconds();
            if (!runProgram(programs[i])) {
                state.SkipWithError(("cannot run " + programs[i]).c_str());
                return;
            }
            cpu[i] += childCpuSeconds() - before;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpuMs"] = cpu[0] / n * 1e3;
    if (programs.size() > 1) state.counters["compareCpuMs"] = cpu[1] / n * 1e3;
}
BENCHMARK(BM_ProcessStart)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_ThreeMinuteBotRun(benchmark::State& state) {
    RunOptions o = headless("");
    o.autoplay = true;
    o.seconds = 180;
    for (auto _ : state) {
        std::ostringstream out, err;
        benchmark::DoNotOptimize(runHeadless(o, out, err));
    }
    state.counters["runsPerCoreSecond"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ThreeMinuteBotRun)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_WarmThreeMinuteBotRun(benchmark::State& state) {
    RecordingAudio audio;
    GameRuntime runtime(headless("gameE0"), audio);
    Engine& engine = runtime.engine();
    audio.setClock(&engine.time());
    engine.setDrawsNothing(true);  // as the server's checks
    for (auto _ : state) {
        engine.random().setSeed(7);
        engine.scenes().loadNow("gameE0");
        startAutoplay(*engine.scene());
        for (int f = 0; f < 180 * 60; ++f) engine.frame(kDt);
    }
    state.counters["runsPerCoreSecond"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WarmThreeMinuteBotRun)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

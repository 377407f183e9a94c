#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/GameRuntime.h"
#include "app/Report.h"
#include "platform/anim/AudioOutput.h"

namespace gloom {

namespace {

// Until the sound recorder lands: a silent output.
class SilentAudio final : public AudioOutput {
public:
    int play(const AudioClipRef&, float, bool) override { return 0; }
    void stop(int) override {}
    bool isPlaying(int) const override { return false; }
    void setGlobalVolume(float v) override { volume_ = v; }
    float globalVolume() const override { return volume_; }

private:
    float volume_ = 1;
};

long long frameBudget(const RunOptions& o) {
    if (o.frames) return *o.frames;
    if (o.seconds) return static_cast<long long>(std::llround(*o.seconds / o.dt));
    return static_cast<long long>(std::llround(10.0 / o.dt));  // ten seconds by default
}

}  // namespace

int runHeadless(const RunOptions& options) {
    SilentAudio audio;
    GameRuntime runtime(options, audio);
    Engine& engine = runtime.engine();
    std::string error;
    if (!runtime.loadFirstScene(options.scene, error)) {
        std::fprintf(stderr, "gloomhop: %s\n", error.c_str());
        return 2;
    }

    std::ofstream trace;
    if (!options.traceFile.empty()) {
        trace.open(options.traceFile, std::ios::trunc);
        if (!trace) {
            std::fprintf(stderr, "gloomhop: cannot write the trace file '%s'\n", options.traceFile.c_str());
            return 2;
        }
    }

    std::vector<ScriptedTap> taps = options.taps;
    std::stable_sort(taps.begin(), taps.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::vector<double> backs = options.backPresses;
    std::sort(backs.begin(), backs.end());
    std::size_t nextTap = 0, nextBack = 0;
    int nextFinger = 0;

    const long long frames = frameBudget(options);
    const float dt = static_cast<float>(options.dt);
    constexpr double kEpsilon = 1e-9;
    for (long long f = 0; f < frames; ++f) {
        const double frameStart = static_cast<double>(f) * options.dt;
        // An event at time T happens on the first frame that starts at or after T.
        while (nextTap < taps.size() && taps[nextTap].time <= frameStart + kEpsilon) {
            const ScriptedTap& t = taps[nextTap++];
            engine.input().pressFinger(nextFinger, {t.x, t.y});
            engine.input().releaseFinger(nextFinger, {t.x, t.y});
            nextFinger = (nextFinger + 1) % 8;
        }
        while (nextBack < backs.size() && backs[nextBack] <= frameStart + kEpsilon) {
            ++nextBack;
            engine.input().pressBack();
            engine.input().releaseBack();
        }
        std::size_t logBefore = engine.log().lines().size();
        engine.frame(dt);
        if (trace) trace << buildTraceLine(engine, logBefore).dump() << '\n';
    }

    if (options.report) std::cout << buildReport(engine, frames).dump(2) << std::endl;
    return 0;
}

}  // namespace gloom

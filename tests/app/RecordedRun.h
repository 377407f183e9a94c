#pragma once
// A run of the game recorded in the tests as the window records one: the bot plays "gameE0" with frame
// durations that vary like a window's (whole ticks of the replay clock), and every frame's state is
// kept beside the replay to compare a watched replay with.

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/HeadlessOptions.h"
#include "content/Game.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "runtime/GameRuntime.h"
#include "runtime/Report.h"

namespace gloom::test {

// What a frame left: the clocks, the player (height, life, counters), the darkness, the camera, the
// game over; the log and the bot's own account are left out (a replay has no bot: only its taps).
inline std::string frameState(Engine& engine) {
    nlohmann::ordered_json line = buildTraceLine(engine, engine.log().lines().size());
    line.erase("log");
    line.erase("autoplay");
    return line.dump();
}

struct RecordedRun {
    Replay replay;
    std::string start;                // the state before the first frame
    std::vector<std::string> frames;  // the state after frame k + 1
    std::string report;               // the report at the end, without the log
};

inline std::string reportWithoutLog(Engine& engine, long long frames) {
    nlohmann::ordered_json report = buildReport(engine, frames);
    report.erase("log");
    report.erase("autoplay");
    return report.dump();
}

inline RecordedRun recordRun(int frameCount, unsigned seed) {
    RecordingAudio audio;
    RunOptions options = headlessOptions();
    options.seed = seed;
    options.screenWidth = 540;
    options.screenHeight = 960;
    options.profileSettings.push_back({"FirstTime", ProfileSetting::Kind::Int, "1"});
    GameRuntime runtime(options, audio);
    audio.setClock(&runtime.engine().time());
    std::string error;
    runtime.loadFirstScene("gameE0", error);
    startAutoplay(*runtime.engine().scene());
    RecordedRun run;
    run.start = frameState(runtime.engine());
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> durations(1.0f / 120, 1.0f / 20);
    for (int k = 0; k < frameCount; ++k) {
        runtime.frame(ReplayFile::quantize(durations(random)));
        run.frames.push_back(frameState(runtime.engine()));
    }
    run.report = reportWithoutLog(runtime.engine(), frameCount);
    runtime.finishRecording();
    run.replay = *runtime.replays().recent(0);
    return run;
}

}  // namespace gloom::test

/*
 * Drives the engine frame by frame without a window, either from a replay file or from timed taps,
 * back presses, button presses and screenshots. Both paths set up in the same order: the
 * RecordingAudio, the runtime built on it, then the audio's clock taken from the engine. Scripted
 * events are sorted by time and walked with one cursor per list, so each fires at most once. A
 * failure to load, start or write ends the run with code 2 and one line on the error stream.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/FrameDrawing.h"
#include "content/Game.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/render/DrawList.h"
#include "platform/replay/ReplayFile.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/services/Log.h"
#include "platform/ui/PressButton.h"
#include "runtime/GameRuntime.h"
#include "runtime/Report.h"

namespace gloom {

namespace {

// The bot plays runs: it starts in the run scene, on a profile past its first launch (the menus send a
// first launch to the tutorial), unless the command line says otherwise.
RunOptions withAutoplayDefaults(RunOptions options) {
    if (!options.autoplay) return options;
    if (options.scene.empty()) options.scene = "gameE0";
    const bool firstTimeGiven = std::any_of(options.profileSettings.begin(), options.profileSettings.end(),
                                            [](const ProfileSetting& s) { return s.key == "FirstTime"; });
    // Added only when the command line gave no FirstTime, so a value given there is the one that
    // counts.
    if (!firstTimeGiven)
        options.profileSettings.insert(options.profileSettings.begin(), {"FirstTime", ProfileSetting::Kind::Int, "1"});
    return options;
}

// Returns the exit code, so a caller can report and leave in one statement.
int cannotWrite(std::ostream& err, const std::string& what) {
    err << "gloomhop: cannot write " << what << '\n';
    return 2;
}

// Opens --trace's file, if one is given; false when it cannot be written.
bool openTrace(const RunOptions& options, std::ofstream& trace) {
    // With no trace asked for, the stream stays closed; the frame loops test is_open() to know
    // whether to write.
    if (options.traceFile.empty()) return true;
    trace.open(options.traceFile, std::ios::trunc);
    return static_cast<bool>(trace);
}

}  // namespace

// Plays a replay headless: its frames and what reached the engine in them, then the report.
int playReplay(const RunOptions& options, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<Replay> replay = ReplayFile::load(options.replayFile, error);
    if (!replay) {
        err << "gloomhop: " << error << '\n';
        return 2;
    }
    RecordingAudio audio;
    GameRuntime runtime(options, audio, &*replay);
    Engine& engine = runtime.engine();
    engine.setDrawsNothing(true);
    // The clock can be set only now: it belongs to the engine, which comes with the runtime, and
    // the runtime needs the audio to be built.
    audio.setClock(&engine.time());
    if (!runtime.startReplay(error)) {
        err << "gloomhop: " << error << '\n';
        return 2;
    }
    std::ofstream trace;
    if (!openTrace(options, trace)) return cannotWrite(err, "the trace file '" + options.traceFile + "'");
    long long frames = 0;
    while (!runtime.replayFinished()) {
        // Counted before the frame runs, so the trace line begins at the first log line this frame
        // adds.
        const std::size_t logBefore = engine.log().lines().size();
        runtime.frame(runtime.replayFrame());
        ++frames;
        if (trace.is_open()) {
            trace << reportText(buildTraceLine(engine, logBefore)) << '\n';
            if (!trace) return cannotWrite(err, "the trace file '" + options.traceFile + "'");
        }
    }
    if (trace.is_open()) {
        trace.close();
        if (trace.fail()) return cannotWrite(err, "the trace file '" + options.traceFile + "'");
    }
    if (options.report) {
        // std::endl flushes, so an output that fails to take the report is noticed by the check
        // below.
        out << reportText(buildReport(engine, frames), 2) << std::endl;
        if (!out) return cannotWrite(err, "the report");
    }
    return 0;
}

int runHeadless(const RunOptions& given, std::ostream& out, std::ostream& err) {
    // A replay takes the options as given; the autoplay defaults are added for a played run alone.
    if (!given.replayFile.empty()) return playReplay(given, out, err);
    const RunOptions options = withAutoplayDefaults(given);
    if (!options.recordFile.empty()) {
        // Append mode finds out before the run whether the file can be written, without emptying
        // one that is already there.
        std::ofstream probe(options.recordFile, std::ios::app);
        if (!probe) return cannotWrite(err, "the replay file '" + options.recordFile + "'");
    }
    RecordingAudio audio;
    GameRuntime runtime(options, audio);
    Engine& engine = runtime.engine();
    engine.setDrawsNothing(options.screenshots.empty());
    audio.setClock(&engine.time());
    if (!runtime.startError().empty()) {
        err << "gloomhop: " << runtime.startError() << '\n';
        return 2;
    }
    std::string error;
    if (!runtime.loadFirstScene(options.scene, error)) {
        err << "gloomhop: " << error << '\n';
        return 2;
    }

    std::ofstream trace;
    if (!openTrace(options, trace)) return cannotWrite(err, "the trace file '" + options.traceFile + "'");

    std::vector<ScriptedTap> taps = options.taps;
    // A stable sort keeps events with equal times in the order they were given. The back presses
    // are bare times, so a plain sort does for them.
    std::stable_sort(taps.begin(), taps.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::vector<double> backs = options.backPresses;
    std::sort(backs.begin(), backs.end());
    std::vector<ScriptedPress> presses = options.presses;
    std::stable_sort(presses.begin(), presses.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::vector<ScriptedShot> shots = options.screenshots;
    std::stable_sort(shots.begin(), shots.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::size_t nextTap = 0, nextBack = 0, nextPress = 0, nextShot = 0;
    std::unique_ptr<OffscreenRenderer> offscreen;
    DrawList picture;
    bool wantPicture = false;
    engine.setDrawHook([&](Scene& scene) {
        // Runs inside runtime.frame() and reads the flag set just before it, so the picture is
        // built only for a frame with a screenshot due.
        if (wantPicture) drawFrame(scene, picture, options.screenWidth, options.screenHeight);
    });
    int nextFinger = 0;

    // Differs from a count of completed loads, so autoplay also starts in the scene that was
    // loaded above.
    int loadsSeen = -1;
    const long long frames = frameBudget(options);
    const float dt = static_cast<float>(options.dt);
    // The product of frame number and dt may round to just below an event's time; without this
    // slack the event would come one frame late.
    constexpr double kEpsilon = 1e-9;
    for (long long f = 0; f < frames; ++f) {
        // Multiplied, not summed, so rounding errors do not pile up over a long run. With dt 0.02,
        // a tap at 0.05 is passed over on frame 2 (0.04) and fires on frame 3 (0.06).
        const double frameStart = static_cast<double>(f) * options.dt;
        // An event at time T happens on the first frame that starts at or after T.
        while (nextTap < taps.size() && taps[nextTap].time <= frameStart + kEpsilon) {
            const ScriptedTap& t = taps[nextTap++];
            engine.input().pressFinger(nextFinger, {t.x, t.y});
            engine.input().releaseFinger(nextFinger, {t.x, t.y});
            // Finger numbers go round from 0 to 7, so up to eight taps due on one frame each have
            // their own.
            nextFinger = (nextFinger + 1) % 8;
        }
        while (nextBack < backs.size() && backs[nextBack] <= frameStart + kEpsilon) {
            ++nextBack;
            engine.input().pressBack();
            engine.input().releaseBack();
        }
        // Each completed load brings a scene the bot has not been started in; the check waits
        // until that scene is there.
        if (options.autoplay && engine.scenes().loadsCompleted() != loadsSeen && engine.scene()) {
            loadsSeen = engine.scenes().loadsCompleted();
            startAutoplay(*engine.scene());
        }
        // Taken before the presses, so a warning about a missing button lands in this frame's
        // trace line.
        std::size_t logBefore = engine.log().lines().size();
        while (nextPress < presses.size() && presses[nextPress].time <= frameStart + kEpsilon) {
            const std::string& name = presses[nextPress++].objectName;
            // Passed on before the button is looked for, so a press that finds none is recorded
            // too.
            runtime.recordPress(name);
            if (Scene* scene = engine.scene(); !scene || !pressButton(*scene, name))
                engine.log().warning("press: no button on an object named '" + name + "'");
        }
        // Shots due are counted first because the picture has to be drawn while the frame runs,
        // then saved after it. Several shots due on one frame are saved from the same picture.
        std::size_t shotsNow = nextShot;
        while (shotsNow < shots.size() && shots[shotsNow].time <= frameStart + kEpsilon) ++shotsNow;
        wantPicture = shotsNow > nextShot;
        runtime.frame(dt);
        for (; nextShot < shotsNow; ++nextShot) {
            // The renderer is made for the first shot and kept for the later ones.
            if (!offscreen) offscreen = std::make_unique<OffscreenRenderer>();
            if (!offscreen->savePng(picture, runtime.textures(), shots[nextShot].path))
                return cannotWrite(err, "the screenshot '" + shots[nextShot].path + "'");
        }
        if (trace.is_open()) {
            trace << reportText(buildTraceLine(engine, logBefore)) << '\n';
            if (!trace) return cannotWrite(err, "the trace file '" + options.traceFile + "'");
        }
    }
    if (trace.is_open()) {
        trace.close();  // a full disk shows here, when the last lines are flushed
        if (trace.fail()) return cannotWrite(err, "the trace file '" + options.traceFile + "'");
    }

    if (options.report) {
        out << reportText(buildReport(engine, frames), 2) << std::endl;
        if (!out) return cannotWrite(err, "the report");
    }
    // The run under way is kept, and written to --record's file.
    runtime.finishRecording();
    return 0;
}

}  // namespace gloom

/*
 * Runs the game in a desktop window from start-up to the closing summary. Each pass of the loop
 * pumps events, runs one runtime frame, whose scene is drawn through the draw hook, and presents
 * the picture. The services that the game reaches through the engine (links, quitting, watching a
 * replay) are provided before the first scene loads, so the code that builds it can already find
 * them. A replay named on the command line takes another path and starts no game.
 */
#include "app/WindowedRunner.h"

#include <chrono>
#include <cstdio>

#include "app/FrameDrawing.h"
#include "app/GameScreen.h"
#include "app/GameWatchRequest.h"
#include "app/ReplayViewer.h"
#include "app/WatchWindow.h"
#include "app/WindowScreenshot.h"
#include "content/Game.h"
#include "frontend/LinkOpener.h"
#include "frontend/QuitRequest.h"
#include "platform/render/DrawList.h"
#include "platform/replay/ReplayFile.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Log.h"
#include "platform/ui/UiSystem.h"
#include "runtime/GameRuntime.h"

namespace gloom {

namespace {

// Links go to the system browser (web links only); quitting ends the window loop.
class WindowLinks final : public LinkOpener {
public:
    explicit WindowLinks(Log& log) : log_(log) {}
    void openLink(const std::string& url) override {
        if (!SdlWindow::openUrl(url)) log_.warning("The link could not be opened: " + url);
    }

private:
    Log& log_;
};

class WindowQuit final : public QuitRequest {
public:
    explicit WindowQuit(SdlWindow& window) : window_(window) {}
    void requestQuit() override { window_.requestQuit(); }

private:
    SdlWindow& window_;
};

// Plays the replay the game asked for while the game waits; its run, sounds and clocks go on as they
// were when the watch closes.
void watchFromGame(SdlWindow& window, AudioOutput& audio, GameRuntime& runtime, GameWatchRequest& request,
                   const RunOptions& options) {
    // take() may have nothing to give; the game then goes on without a message.
    std::optional<Replay> replay = request.take();
    if (!replay) return;
    std::string error;
    // The viewer shares the game's audio output and is given its texture store as well, so both
    // must outlive the watch. They do, as the viewer ends with this function.
    auto viewer = ReplayViewer::open(std::move(*replay), options, audio, error, &runtime.textures());
    if (!viewer) {
        runtime.log().warning("The replay cannot be watched: " + error);
        return;
    }
    watchInWindow(window, *viewer, watchWords(runtime.engine()));
}

}  // namespace

int runWindowed(const RunOptions& options) {
    // Decided before a window is made, because watchReplayFile opens its own.
    if (!options.replayFile.empty()) return watchReplayFile(options);
    SdlWindow window;
    if (!window.ok()) {
        std::fprintf(stderr, "gloomhop: cannot open the window: %s\n", window.error().c_str());
        return 1;
    }
    SdlAudio audio;
    GameRuntime runtime(options, audio);
    if (!runtime.startError().empty()) {
        std::fprintf(stderr, "gloomhop: %s\n", runtime.startError().c_str());
        return 1;
    }
    Engine& engine = runtime.engine();
    // The sink is added before the sound warning and the renderer line, so these reach stderr too.
    // Info lines go out as they are, the other levels with "warning: " in front.
    runtime.log().addSink([](const LogLine& line) {
        std::fprintf(stderr, "%s%s\n", line.level == LogLevel::Info ? "" : "warning: ", line.text.c_str());
    });
    if (!audio.available()) runtime.log().warning("Sound is off: " + audio.error());
    runtime.log().info("Drawing with " + window.rendererDescription());
    WindowLinks links(runtime.log());
    WindowQuit quit(window);
    engine.provide<LinkOpener>(links);
    engine.provide<QuitRequest>(quit);
    GameWatchRequest watch(runtime);
    engine.provide<WatchRequest>(watch);
    GameScreen screen(engine.input(), window.gameWidth(), window.gameHeight());
    std::string error;
    // A scene that cannot be loaded gives exit code 2, while a failed window or runtime gives 1.
    if (!runtime.loadFirstScene(options.scene, error)) {
        std::fprintf(stderr, "gloomhop: %s\n", error.c_str());
        return 2;
    }
    // Typed text is recorded before the UI gets it, and is recorded even when there is no scene.
    // The scene is looked up on each call because it changes while the window lives.
    window.setTextHandlers(
        [&](const std::string& typed) {
            runtime.recordText(typed);
            if (Scene* s = engine.scene()) s->system<UiSystem>().typeText(typed);
        },
        [&] {
            runtime.recordBackspace();
            if (Scene* s = engine.scene()) s->system<UiSystem>().backspace();
        });

    DrawList drawn, fitted;
    engine.setDrawHook([&](Scene& scene) { drawFrame(scene, drawn, screen.width(), screen.height()); });
    // --seconds closes the window after that much real time; --autoplay lets the bot play the runs.
    const auto start = std::chrono::steady_clock::now();
    // No count of finished loads equals -1, so the first scene counts as new.
    int loadsSeen = -1;
    auto last = start;
    while (!window.quitRequested()) {
        screen.follow(window.gameWidth(), window.gameHeight(), runtime.currentRecording() != nullptr);
        window.pumpEvents(screen.windowInput());
        auto now = std::chrono::steady_clock::now();
        if (options.seconds && std::chrono::duration<double>(now - start).count() >= *options.seconds) break;
        // Comparing load counts and not names means that loading the same scene again also starts
        // the bot again.
        if (options.autoplay && engine.scenes().loadsCompleted() != loadsSeen && engine.scene()) {
            loadsSeen = engine.scenes().loadsCompleted();
            startAutoplay(*engine.scene());
        }
        // Cut to 0.25 s before it is quantised: after a half-second stall the game moves on by a
        // quarter. As last takes the full time, the rest is not caught up later.
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // Frames get whole ticks of the replay file's clock, so a run's replay keeps them exactly.
        runtime.frame(ReplayFile::quantize(dt > 0.25f ? 0.25f : dt));
        screen.endFrame();
        // Read after the frame, since the frame may have changed the scene.
        Scene* scene = engine.scene();
        // Served between two frames, so the game stands still meanwhile. The continue goes back to
        // the loop's test, so a quit asked for during the watch ends the game as well.
        if (watch.pending()) {
            watchFromGame(window, audio, runtime, watch, options);
            last = std::chrono::steady_clock::now();  // the game's clocks waited
            continue;
        }
        const DrawList& shown = screen.forWindow(drawn, fitted);
        if (scene && window.takeScreenshotRequest()) saveWindowScreenshot(shown, runtime.textures(), runtime.log());
        if (scene) window.setTextInputActive(scene->system<UiSystem>().focused() != nullptr);
        window.present(shown, runtime.textures());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Kept frames count towards the rate: 600 frames in 10 s give 60.0 a second, however few were
    // drawn. The test for zero seconds avoids a division by zero.
    const long long frames = window.framesPresented() + window.framesKept();
    char summary[160];
    std::snprintf(summary, sizeof summary, "%lld frames in %.1f s (%.1f a second), %lld of them drawn", frames, seconds,
                  seconds > 0 ? frames / seconds : 0.0, window.framesPresented());
    runtime.log().info(summary);
    runtime.finishRecording();
    return 0;
}

}  // namespace gloom

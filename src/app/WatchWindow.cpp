/*
 * Opens a replay file, or takes a viewer that is already open, and runs the loop that shows it:
 * events, one WatchScreen frame, composing, presenting. The loop ends in two ways that its result
 * tells apart: the watch was closed, or the window was asked to quit. The replay gets an Input of
 * its own here, apart from the one a game would read.
 */
#include "app/WatchWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/ReplayViewer.h"
#include "app/WatchScreen.h"
#include "app/WindowScreenshot.h"
#include "frontend/LanguageManager.h"
#include "frontend/WatchRequest.h"
#include "platform/render/DrawList.h"
#include "platform/replay/ReplayFile.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlWindow.h"
#include "runtime/GameRuntime.h"

namespace gloom {

bool watchInWindow(SdlWindow& window, ReplayViewer& viewer, WatchControls::Words words) {
    WatchScreen screen(viewer, std::move(words));
    Input pointer;  // the window's touches while watching: the controls' alone
    DrawList list;
    window.setTextInputActive(false);
    auto last = std::chrono::steady_clock::now();
    while (!window.quitRequested()) {
        window.pumpEvents(pointer);
        pointer.update();
        const auto now = std::chrono::steady_clock::now();
        // A long gap, such as a dragged window, counts as a quarter of a second at most: after 2 s
        // the watch is handed 0.25 s, so the replay does not leap ahead.
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.25);
        last = now;
        if (!screen.frame(pointer, dt, window.gameWidth(), window.gameHeight())) return true;
        screen.compose(list);
        // The screenshot is taken from the composed list, so the controls are in it too.
        if (window.takeScreenshotRequest()) saveWindowScreenshot(list, viewer.textures(), viewer.runtime().log());
        window.present(list, viewer.textures());
    }
    return false;
}

WatchControls::Words watchWords(Engine& engine) {
    WatchControls::Words words;
    // An engine whose game has not loaded its words yet keeps them so: loading would choose a language
    // and store it.
    if (!LanguageManager::table(engine).loaded()) return words;
    words.playAgain = LanguageManager::getStringInLanguage(engine, WatchRequest::kReplayAgainWords);
    words.close = LanguageManager::getStringInLanguage(engine, LanguageManager::kClose);
    return words;
}

int watchReplayFile(const RunOptions& options) {
    std::string error;
    std::optional<Replay> replay = ReplayFile::load(options.replayFile, error);
    if (!replay) {
        std::fprintf(stderr, "gloomhop: %s\n", error.c_str());
        return 2;
    }
    // Declared before the viewer that is opened with it, so it is destroyed after the viewer.
    SdlAudio audio;
    std::unique_ptr<ReplayViewer> viewer = ReplayViewer::open(std::move(*replay), options, audio, error);
    if (!viewer) {
        std::fprintf(stderr, "gloomhop: %s\n", error.c_str());
        return 2;
    }
    if (!audio.available()) std::fprintf(stderr, "warning: Sound is off: %s\n", audio.error().c_str());
    SdlWindow window;
    if (!window.ok()) {
        std::fprintf(stderr, "gloomhop: cannot open the window: %s\n", window.error().c_str());
        return 1;
    }
    // The result is not needed: closing the watch and quitting the window both end the program
    // with 0.
    watchInWindow(window, *viewer, watchWords(viewer->runtime().engine()));
    return 0;
}

}  // namespace gloom

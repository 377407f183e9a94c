#pragma once
// Watching a replay in the game's window: from the game (the window's runner serves its WatchRequest)
// or on its own (`gloomhop --replay FILE`). While a replay is watched the window's pointer and back key
// go to the watch's controls only, and the window's frames to the watch until it is closed.

#include "app/WatchControls.h"
#include "runtime/RunOptions.h"

namespace gloom {

class Engine;
class ReplayViewer;
class SdlWindow;

// Plays the watch in the window until it is closed. False when the window was asked to quit meanwhile.
bool watchInWindow(SdlWindow& window, ReplayViewer& viewer, WatchControls::Words words);

// `gloomhop --replay FILE`: the exit code. 0 after watching; 2, with the reason on stderr, for a file
// that cannot be played (damaged, another format or game version, an unknown scene), found before
// any window opens; 1 without a window.
int watchReplayFile(const RunOptions& options);

// The controls' words in the language the engine's game speaks (its word table, when loaded).
WatchControls::Words watchWords(Engine& engine);

}  // namespace gloom

#pragma once
// The watch as the window shows it: a replay (ReplayViewer) under its controls (WatchControls). Every
// window frame hands it the window's pointer and the real time that passed; it acts on the controls,
// plays the replay (held while the seek bar's knob is), and composes the picture: the replay's frame
// fitted to the drawing area with the controls over it. The pointer never reaches the replayed game.

#include "app/WatchControls.h"

namespace gloom {

class Input;
class ReplayViewer;
struct DrawList;

class WatchScreen {
public:
    WatchScreen(ReplayViewer& viewer, WatchControls::Words words) : viewer_(viewer), controls_(std::move(words)) {}

    // One window frame in a drawing area of width x height pixels. False once the watch is closed (its
    // close controls, or the back key).
    bool frame(const Input& pointer, double realSeconds, int width, int height);
    void compose(DrawList& list) const;

    WatchState state() const;
    const WatchControls& controls() const { return controls_; }

private:
    void apply(const WatchCommand& command);

    ReplayViewer& viewer_;
    WatchControls controls_;
    int width_ = 1, height_ = 1;
    bool closed_ = false;
};

}  // namespace gloom

#pragma once
// The screen the game plays on in the window. It is the window's drawing area, except while a run is
// being recorded: a replay knows the screen its run started on and nothing of a window resized later,
// so the run keeps that size to its end; meanwhile the window shows the game's picture fitted to its
// area and hands the pointer on in the game's pixels. The game's screen is set before the first scene
// is built, so a run started at once is recorded on the right screen too.
//
// The window pumps its events into windowInput(); they reach the game's input as they come.

#include "platform/scene/Input.h"

namespace gloom {

struct DrawList;

class GameScreen {
public:
    // `game`: the engine's input; the game starts on the window's area.
    GameScreen(Input& game, int areaWidth, int areaHeight);

    Input& windowInput() { return window_; }
    // Before the window's events of a frame: the drawing area now and whether a run is recorded.
    void follow(int areaWidth, int areaHeight, bool recording);
    // The end of the window's frame (what windowInput() was given has gone on to the game).
    void endFrame() { window_.update(); }

    int width() const { return width_; }
    int height() const { return height_; }
    // The game's point under a point of the drawing area (both y up), held to the game's screen.
    Vec2 toGame(Vec2 area) const;
    // `drawn`, at the game's size, as the window shows it in its area.
    const DrawList& forWindow(const DrawList& drawn, DrawList& fitted) const;

private:
    Input& game_;
    Input window_;
    int width_, height_;          // the game's screen
    int areaWidth_, areaHeight_;  // the window's drawing area
};

}  // namespace gloom

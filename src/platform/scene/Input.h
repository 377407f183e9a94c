#pragma once
// The frame's input: touches with phases, the primary pointer, the back key and the screen size.
// Backends queue raw events between frames; the frame loop turns them into this frame's state.
// Screen positions are pixels with y measured from the bottom of the screen.

#include <functional>
#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // A raw event as a backend or a script queued it.
    struct Event {
        enum Kind { Press, Move, Release, BackPress, BackRelease } kind;
        int finger;
        Vec2 position;
    };
    // What carries over from one frame to the next: the touches, events held for the next frame, the
    // back key and the primary pointer.
    struct State {
        std::vector<Touch> touches;
        std::vector<Event> pending;
        Vec2 primaryPosition;
        bool primaryHeld = false;
        bool backHeld = false;
    };

    // Raw events, queued by a backend or a script before the frame.
    void pressFinger(int fingerId, Vec2 position);
    void moveFinger(int fingerId, Vec2 position);
    void releaseFinger(int fingerId, Vec2 position);
    void pressBack();
    void releaseBack();
    void setScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    // Called once by the frame loop at its input step.
    void update();

    // Sees every raw event as it is queued (a replay's recorder); empty to stop.
    void setObserver(std::function<void(const Event&)> observer) { observer_ = std::move(observer); }
    State state() const { return {touches_, queue_, primaryPosition_, primaryHeld_, backHeld_}; }
    void restore(const State& s);

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // The primary pointer: the lowest-numbered finger (the mouse in the window).
    bool primaryDown() const { return primaryDown_; }
    bool primaryHeld() const { return primaryHeld_; }
    bool primaryUp() const { return primaryUp_; }
    Vec2 primaryPosition() const { return primaryPosition_; }
    bool backReleased() const { return backReleased_; }
    bool backHeld() const { return backHeld_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

private:
    void queue(const Event& e);

    std::function<void(const Event&)> observer_;
    std::vector<Event> queue_;
    std::vector<Event> queueNextFrame_;
    std::vector<Touch> touches_;
    Vec2 primaryPosition_;
    bool primaryDown_ = false, primaryHeld_ = false, primaryUp_ = false;
    bool backReleased_ = false, backHeld_ = false;
    int screenWidth_ = 1080, screenHeight_ = 1920;
};

}  // namespace gloom

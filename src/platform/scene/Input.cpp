/*
 * Turns raw finger and back-key events, gathered between frames, into one settled state per frame.
 * The press, move and release methods only append to a queue and tell the observer; the state that
 * readers see changes when update ages last frame's touches, plays the queue in order and then
 * derives the primary pointer from the touches. The down, up and back-released flags last for one
 * update, so they must be read between one update and the next.
 */
#include "platform/scene/Input.h"

#include <algorithm>

namespace gloom {

// The observer hears an event once, here: a release that update holds over goes straight into the
// next queue and is not reported again.
void Input::queue(const Event& e) {
    queue_.push_back(e);
    if (observer_) observer_(e);
}

void Input::pressFinger(int fingerId, Vec2 position) { queue({Event::Press, fingerId, position}); }
void Input::moveFinger(int fingerId, Vec2 position) { queue({Event::Move, fingerId, position}); }
void Input::releaseFinger(int fingerId, Vec2 position) { queue({Event::Release, fingerId, position}); }
void Input::pressBack() { queue({Event::BackPress, 0, {}}); }
void Input::releaseBack() { queue({Event::BackRelease, 0, {}}); }

// The one-frame flags are cleared, not restored, because the next update derives them. The held
// flag must be restored, as update compares against it.
void Input::restore(const State& s) {
    touches_ = s.touches;
    queue_ = s.pending;
    queueNextFrame_.clear();
    primaryPosition_ = s.primaryPosition;
    primaryHeld_ = s.primaryHeld;
    backHeld_ = s.backHeld;
    primaryDown_ = primaryUp_ = backReleased_ = false;
}

void Input::update() {
    // Touches that ended last frame are gone; the others are stationary until an event says otherwise.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // This must follow the erase: an ended touch marked stationary first would never be removed.
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    primaryDown_ = primaryUp_ = backReleased_ = false;

    auto find = [this](int finger) {
        return std::find_if(touches_.begin(), touches_.end(), [finger](const Touch& t) { return t.fingerId == finger; });
    };
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Press: {
                auto it = find(e.finger);
                if (it == touches_.end()) {
                    touches_.push_back({e.finger, e.position, TouchPhase::Began});
                } else {
                    // A second press of a finger already listed restarts its touch, so a finger
                    // has at most one entry.
                    it->position = e.position;
                    it->phase = TouchPhase::Began;
                }
                break;
            }
            case Event::Move: {
                auto it = find(e.finger);
                if (it != touches_.end()) {
                    it->position = e.position;
                    // A press and a move in one frame stay Began, at the moved position, so the
                    // start of the touch is not lost.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                break;
            }
            case Event::Release: {
                auto it = find(e.finger);
                if (it != touches_.end()) {
                    it->position = e.position;
                    // A touch that began and ended within one frame still shows as began this frame;
                    // it ends on the next.
                    if (it->phase == TouchPhase::Began) {
                        // For a tap queued whole before one update, that update shows Began, the
                        // next shows Ended and the third removes the touch.
                        queueNextFrame_.push_back({Event::Release, e.finger, e.position});
                    } else {
                        it->phase = TouchPhase::Ended;
                    }
                }
                break;
            }
            case Event::BackPress: backHeld_ = true; break;
            case Event::BackRelease:
                // A release without a press before it is ignored; a press and release in one frame
                // still report the release.
                if (backHeld_) backReleased_ = true;
                backHeld_ = false;
                break;
        }
    }
    queue_.swap(queueNextFrame_);
    queueNextFrame_.clear();

    // The primary pointer follows the lowest finger id present.
    const Touch* primary = nullptr;
    for (const Touch& t : touches_) {
        if (!primary || t.fingerId < primary->fingerId) primary = &t;
    }
    bool wasHeld = primaryHeld_;
    if (primary) {
        primaryPosition_ = primary->position;
        primaryDown_ = primary->phase == TouchPhase::Began;
        primaryHeld_ = primary->phase != TouchPhase::Ended && primary->phase != TouchPhase::Canceled;
        primaryUp_ = !primaryHeld_;
    } else {
        primaryHeld_ = false;
        // With no touch left, up is raised only if the pointer was still held. After a normal end
        // the held flag is already false, so up is not repeated.
        primaryUp_ = wasHeld;
    }
}

}  // namespace gloom

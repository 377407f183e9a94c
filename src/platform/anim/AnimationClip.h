#pragma once
// A named clip: a length, how time wraps at its ends, the tracks it animates and calls at given times.

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"

namespace gloom {

class SceneObject;

enum class WrapMode {
    Once,          // stops at the end (or at the start when playing backwards) on the final pose
    Loop,          // starts again from the other end
    PingPong,      // runs forwards and backwards in turn
    ClampForever,  // holds the final pose and keeps playing until stopped
};

struct AnimationEvent {
    float time = 0;
    std::function<void(SceneObject& animated)> call;  // receives the object that carries the animation
};

class AnimationClip {
public:
    AnimationClip() = default;
    // A length below 0 takes the end of the longest track.
    explicit AnimationClip(std::string name, float length = -1, WrapMode wrapMode = WrapMode::Once);

    const std::string& name() const { return name_; }
    float length() const;
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
    void setLength(float length) { length_ = length; }

    AnimationClip& add(AnimationTrack track);
    AnimationClip& addEvent(float time, std::function<void(SceneObject& animated)> call);
    AnimationClip& addEvent(float time, std::function<void()> call);

    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // in time order
    // Whether playing it runs game code: events, custom tracks, or tracks that switch objects on and off.
    bool callsOut() const { return callsOut_; }

    // Poses `root` and its descendants at a clip time (clamped to the clip). Missing paths are skipped.
    void sample(SceneObject& root, float time) const;

private:
    std::string name_;
    float length_ = -1;
    float longest_ = 0;  // the end of the longest track or the last event, kept as they are added
    bool callsOut_ = false;
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace gloom

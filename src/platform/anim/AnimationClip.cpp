/*
 * Builds a clip from tracks and timed calls, and poses an object tree from it. Adding keeps the
 * latest end time, the flag for running game code and the event order current, so the getters need
 * no scan. sample() applies tracks in the order added, so a later track wins on a shared property;
 * it fires no events.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/object/SceneObject.h"

namespace gloom {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {}

float AnimationClip::length() const {
    // A length of 0 counts as set; only a negative one falls back to longest_, which starts at 0.
    return length_ >= 0 ? length_ : longest_;
}

AnimationClip& AnimationClip::add(AnimationTrack track) {
    longest_ = std::max(longest_, track.endTime());
    callsOut_ = callsOut_ || track.property() == AnimatedProperty::Custom || track.property() == AnimatedProperty::Active;
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::addEvent(float time, std::function<void(SceneObject&)> call) {
    longest_ = std::max(longest_, time);
    callsOut_ = true;
    AnimationEvent e{time, std::move(call)};
    auto at = std::upper_bound(events_.begin(), events_.end(), time,
                               [](float t, const AnimationEvent& ev) { return t < ev.time; });
    // Events with equal times stay in the order added.
    events_.insert(at, std::move(e));
    return *this;
}

AnimationClip& AnimationClip::addEvent(float time, std::function<void()> call) {
    return addEvent(time, [call = std::move(call)](SceneObject&) {
        if (call) call();
    });
}

void AnimationClip::sample(SceneObject& root, float time) const {
    const float len = length();
    time = std::clamp(time, 0.0f, len);
    for (const AnimationTrack& track : tracks_) {
        if (SceneObject* target = AnimationTrack::resolve(root, track.path())) track.apply(*target, time);
    }
}

}  // namespace gloom

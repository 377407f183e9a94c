#pragma once
// Plays named clips on its object and the object's descendants. One clip plays at a time; playing
// another one stops the first. Time runs on the scaled clock unless `unscaledTime` is set (panels that
// open while the game is paused at time scale 0 need it).
//
// A clip started in a frame is posed at its start time at once and begins to move on the next frame.
// Panels open by playing a clip forwards and close by playing it backwards from its end:
//     anim.play("DialogTransition");                       // open
//     anim.play("DialogTransition", -1, -1);               // close: from the end, backwards
// or, staged the way the menus do it:
//     anim.setTime("DialogTransition", 1); anim.setSpeed("DialogTransition", -1); anim.play();

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/object/Component.h"

namespace gloom {

class Animation : public Component {
public:
    bool playAutomatically = false;  // play the default clip whenever the component is enabled
    bool unscaledTime = false;       // advance with real time (runs while the time scale is 0)
    // Only changes how things look (an idle pulse of a sprite): nothing the game decides reads what it
    // moves, and its clips have no events. Not played while the engine draws nothing.
    bool cosmetic = false;

    // Clips. Adding a clip with the name of an existing one replaces it. The first clip added becomes
    // the default clip unless one is chosen.
    void addClip(AnimationClip clip);
    void addClip(std::shared_ptr<const AnimationClip> clip);
    bool hasClip(const std::string& name) const { return indexOf(name) >= 0; }
    const AnimationClip* findClip(const std::string& name) const;
    int clipCount() const { return static_cast<int>(states_.size()); }
    const std::string& clipName(int index) const;     // in the order added; empty when out of range
    float clipLength(const std::string& name) const;  // 0 when unknown
    const std::string& defaultClip() const { return defaultClip_; }
    void setDefaultClip(const std::string& name) { defaultClip_ = name; }

    // Playing. play() and play(name) start from the clip's start at speed 1 (restarting it when it is
    // already playing), unless a time or speed was staged with setTime / setSpeed since: then from the
    // staged time at the staged speed (a negative speed with no staged time starts from the end).
    // play(name, fromTime, speed) is explicit: a fromTime below 0 means the start for speed >= 0 and
    // the end for a negative speed. Returns false for an unknown clip.
    bool play();
    bool play(const std::string& name);
    bool play(const std::string& name, float fromTime, float speed = 1);
    void stop();                         // stops and rewinds; the pose stays where it is
    void stop(const std::string& name);  // only when that clip is the one playing
    bool isPlaying() const { return playing_; }
    bool isPlaying(const std::string& name) const;
    const std::string& currentClip() const;  // the clip playing, or the last one played
    float time() const;                      // the current clip's time within the clip

    // Per-clip time and speed: change the clip live while it plays, otherwise staged for its next play.
    void setTime(const std::string& name, float time);
    void setSpeed(const std::string& name, float speed);
    float time(const std::string& name) const;
    float speed(const std::string& name) const;

    void sample();  // poses the current clip at its current time, now
    void sample(const std::string& name, float time);

    // Driven by the scene's AnimationSystem once per frame, after the components' update.
    void advance(float deltaTime);

    void awake() override;
    void onEnable() override;

private:
    struct State {
        std::shared_ptr<const AnimationClip> clip;
        float time = 0;
        float speed = 1;
        bool timeStaged = false;
        bool speedStaged = false;
    };
    int indexOf(const std::string& name) const;
    void startClip(int index, float time, float speed);
    void finish(State& state);
    float localTime(const State& state) const;
    void fireEvents(const AnimationClip& clip, float t0, float t1, bool inclusiveStart);
    void ensureRegistered();

    std::vector<State> states_;
    std::string defaultClip_;
    int current_ = -1;
    bool playing_ = false;
    bool fireAtStart_ = false;
    bool registered_ = false;
    std::uint64_t startFrame_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace gloom

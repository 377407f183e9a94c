/*
 * Plays one clip at a time on its object. The play() calls choose a start time and speed,
 * startClip() makes the clip current and shows its first pose, and advance() then moves the time,
 * poses the object, fires the events passed and ends or wraps the clip. Each clip keeps its own
 * time and speed, which can be staged before it plays. Starting or stopping raises generation_, by
 * which advance() and fireEvents() notice that an event handler has changed the playback.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/anim/AnimationSystem.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"

namespace gloom {

namespace {

// Handed out by reference where there is no clip, so it has to live as long as the program.
const std::string kNoName;

// fmod is exact, so a time already inside one period is its own remainder; the check spares the
// division for the usual case (play times are kept inside a period, see reduceTime).
float periodRemainder(float t, float period) {
    return t >= 0 && t < period ? t : std::fmod(t, period);
}

// The clip time of an unbounded play time, by wrap mode.
float wrapTime(WrapMode mode, float t, float len) {
    if (len <= 0) return 0;
    switch (mode) {
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(t, 0.0f, len);
        case WrapMode::Loop: {
            float m = periodRemainder(t, len);
            // fmod keeps the sign of the time: with a length of 2, -0.5 stays -0.5 and becomes 1.5
            // here, so a backward loop comes in from the end.
            if (m < 0) m += len;
            // The exact end of a forward loop shows the end pose, not the start.
            if (m == 0 && t > 0) return len;
            return m;
        }
        case WrapMode::PingPong: {
            float m = periodRemainder(t, 2 * len);
            if (m < 0) m += 2 * len;
            // Folds the double period into a rise and a fall: with a length of 2, m = 1 and m = 3
            // both give 1, and m = 2 gives the peak, 2.
            return len - std::fabs(m - len);
        }
    }
    return t;
}

// Keeps looping play times small so they do not lose precision, without moving the pose.
float reduceTime(WrapMode mode, float t, float len) {
    if (len <= 0) return t;
    float period = mode == WrapMode::PingPong ? 2 * len : (mode == WrapMode::Loop ? len : 0);
    if (period <= 0 || (t >= 0 && t < period)) return t;
    float m = std::fmod(t, period);
    if (m < 0) m += period;
    return m;
}

}  // namespace

void Animation::awake() {
    ensureRegistered();
}

void Animation::onEnable() {
    if (playAutomatically && !defaultClip_.empty()) play();
}

// Also called from startClip(), so a clip started before awake() is registered as well; the flag
// keeps the component from being added twice.
void Animation::ensureRegistered() {
    if (registered_) return;
    registered_ = true;
    scene().system<AnimationSystem>().add(*this);
}

void Animation::addClip(AnimationClip clip) {
    addClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    if (defaultClip_.empty()) defaultClip_ = clip->name();
    int i = indexOf(clip->name());
    // A clip with a known name replaces the old one in place, keeping its time, speed and index,
    // so current_ still refers to the same state.
    if (i >= 0) {
        states_[i].clip = std::move(clip);
        return;
    }
    State s;
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
}

int Animation::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].clip->name() == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimationClip* Animation::findClip(const std::string& name) const {
    int i = indexOf(name);
    return i < 0 ? nullptr : states_[i].clip.get();
}

const std::string& Animation::clipName(int index) const {
    if (index < 0 || index >= clipCount()) return kNoName;
    return states_[index].clip->name();
}

float Animation::clipLength(const std::string& name) const {
    const AnimationClip* c = findClip(name);
    return c ? c->length() : 0.0f;
}

bool Animation::play() {
    // With no clip added the default name is empty, and the call ends in a warning and false.
    return play(defaultClip_);
}

bool Animation::play(const std::string& name) {
    int i = indexOf(name);
    if (i < 0) {
        scene().log().warning("Animation '" + object().name() + "' has no clip '" + name + "'");
        return false;
    }
    State& s = states_[i];
    // Only values staged while the clip was not playing count here; otherwise it runs at speed 1.
    // A backward start without a staged time begins at the end: speed -1 on a 2 s clip starts at
    // 2.
    float speed = s.speedStaged ? s.speed : 1.0f;
    float time = s.timeStaged ? s.time : (speed < 0 ? s.clip->length() : 0.0f);
    startClip(i, time, speed);
    return true;
}

bool Animation::play(const std::string& name, float fromTime, float speed) {
    int i = indexOf(name);
    if (i < 0) {
        scene().log().warning("Animation '" + object().name() + "' has no clip '" + name + "'");
        return false;
    }
    // A negative start time asks for the natural start, the end for a backward speed and 0
    // otherwise. Staged values are not read here, and startClip() discards them.
    if (fromTime < 0) fromTime = speed < 0 ? states_[i].clip->length() : 0.0f;
    startClip(i, fromTime, speed);
    return true;
}

void Animation::startClip(int index, float time, float speed) {
    ensureRegistered();
    // The clip being replaced is rewound as finish() would do it; restarting the same clip skips
    // this, since its values are set below.
    if (playing_ && current_ >= 0 && current_ != index) {
        states_[current_].time = 0;
        states_[current_].speed = 1;
    }
    State& s = states_[index];
    const AnimationClip& clip = *s.clip;
    // Only the clamping modes limit the start; a looping clip may start past its length, because
    // wrapTime() folds the time.
    if (clip.wrapMode() == WrapMode::Once || clip.wrapMode() == WrapMode::ClampForever) {
        time = std::clamp(time, 0.0f, clip.length());
    }
    s.time = time;
    s.speed = speed;
    s.timeStaged = s.speedStaged = false;
    current_ = index;
    playing_ = true;
    // Lets the first advance() include an event that lies exactly on the start time, which the
    // interval test would otherwise leave out.
    fireAtStart_ = true;
    startFrame_ = scene().time().frameCount();
    ++generation_;
    // Shows the start pose in this same frame, as advance() does not move the clip until the next
    // one.
    clip.sample(object(), localTime(s));
}

// The current index stays, so currentClip() still names the ended clip, and the object keeps its
// last pose because nothing is sampled here.
void Animation::finish(State& state) {
    playing_ = false;
    state.time = 0;
    state.speed = 1;
}

void Animation::stop() {
    if (current_ >= 0) {
        states_[current_].time = 0;
        states_[current_].speed = 1;
    }
    playing_ = false;
    // Raised even when nothing was playing; an advance() or fireEvents() under way sees the change
    // and leaves off.
    ++generation_;
}

void Animation::stop(const std::string& name) {
    if (playing_ && currentClip() == name) stop();
}

bool Animation::isPlaying(const std::string& name) const {
    return playing_ && currentClip() == name;
}

const std::string& Animation::currentClip() const {
    return current_ >= 0 ? states_[current_].clip->name() : kNoName;
}

float Animation::localTime(const State& s) const {
    return wrapTime(s.clip->wrapMode(), s.time, s.clip->length());
}

float Animation::time() const {
    return current_ >= 0 ? localTime(states_[current_]) : 0.0f;
}

void Animation::setTime(const std::string& name, float time) {
    int i = indexOf(name);
    if (i < 0) return;
    states_[i].time = time;
    // A playing clip goes on from the new time, while for any other the value waits for the next
    // play(name).
    if (!(playing_ && current_ == i)) states_[i].timeStaged = true;
}

void Animation::setSpeed(const std::string& name, float speed) {
    int i = indexOf(name);
    if (i < 0) return;
    states_[i].speed = speed;
    if (!(playing_ && current_ == i)) states_[i].speedStaged = true;
}

float Animation::time(const std::string& name) const {
    int i = indexOf(name);
    if (i < 0) return 0;
    // The playing clip reports its wrapped clip time, any other the stored value as it was set.
    return (playing_ && current_ == i) ? localTime(states_[i]) : states_[i].time;
}

float Animation::speed(const std::string& name) const {
    int i = indexOf(name);
    return i < 0 ? 1.0f : states_[i].speed;
}

void Animation::sample() {
    if (current_ >= 0) states_[current_].clip->sample(object(), time());
}

void Animation::sample(const std::string& name, float time) {
    if (const AnimationClip* c = findClip(name)) c->sample(object(), time);
}

void Animation::advance(float deltaTime) {
    if (!playing_ || current_ < 0) return;
    if (startFrame_ == scene().time().frameCount()) return;  // started this frame: moves from the next
    State& s = states_[current_];
    const AnimationClip* clip = s.clip.get();
    // Game code that runs while the clip plays (events, custom and active tracks) may drop the clip:
    // such a clip is kept alive until its frame is done. Others spare the count.
    std::shared_ptr<const AnimationClip> keep;
    if (clip->callsOut()) keep = s.clip;
    const float len = clip->length();
    const WrapMode mode = clip->wrapMode();
    const bool inclusiveStart = fireAtStart_;
    fireAtStart_ = false;
    const std::uint64_t generation = generation_;

    float t0 = s.time;
    float t1 = t0 + deltaTime * s.speed;
    bool ends = false;
    if (mode == WrapMode::Once || mode == WrapMode::ClampForever) {
        if (len <= 0) {
            t1 = 0;
            ends = mode == WrapMode::Once;
        } else if (s.speed >= 0 && t1 >= len) {
            t1 = len;
            ends = mode == WrapMode::Once;
        } else if (s.speed < 0 && t1 <= 0) {
            t1 = 0;
            ends = mode == WrapMode::Once;
        }
    }
    s.time = t1;
    clip->sample(object(), localTime(s));
    // Gets the times before reduceTime(), so a step across the loop's end still shows as one
    // running interval.
    fireEvents(*clip, t0, t1, inclusiveStart);
    // The state may already belong to a new start, which finishing or reducing the time here would
    // spoil.
    if (generation != generation_) return;  // an event played or stopped a clip
    if (ends) {
        finish(s);
        return;
    }
    s.time = reduceTime(mode, s.time, len);
}

void Animation::fireEvents(const AnimationClip& clip, float t0, float t1, bool inclusiveStart) {
    const auto& events = clip.events();
    if (events.empty()) return;
    const float len = clip.length();
    const WrapMode mode = clip.wrapMode();
    const bool forward = t1 >= t0;
    const float lo = forward ? t0 : t1;
    const float hi = forward ? t1 : t0;
    // The end a step arrives at is included and the end it leaves is not, so an event on the
    // border of two frames fires once. Only the first step after a start includes both.
    auto inside = [&](float x) {
        bool aboveLo = forward ? (inclusiveStart ? x >= lo : x > lo) : x >= lo;
        bool belowHi = forward ? x <= hi : (inclusiveStart ? x <= hi : x < hi);
        return aboveLo && belowHi;
    };

    std::vector<std::pair<float, std::size_t>> due;
    constexpr std::size_t kMaxPerFrame = 1000;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // An event placed past the clip's end fires at the end.
        const float e = std::clamp(events[i].time, 0.0f, std::max(len, 0.0f));
        float bases[2] = {e, 0};
        int baseCount = 1;
        float period = 0;
        if (mode == WrapMode::Loop && len > 0) {
            period = len;
        } else if (mode == WrapMode::PingPong && len > 0) {
            period = 2 * len;
            // Ping-pong passes an inner event twice in a period: with a length of 2, one at 0.5
            // comes at 0.5 and 3.5. Events at either end are passed once.
            if (e > 0 && e < len) bases[baseCount++] = 2 * len - e;
        }
        for (int b = 0; b < baseCount; ++b) {
            if (period <= 0) {
                if (inside(bases[b])) due.emplace_back(bases[b], i);
                continue;
            }
            // Rounding outwards gives a few candidates too many, and inside() picks the real ones.
            // For a loop of length 2, an event at 0.5 and a step from 1.9 to 2.7, k runs from 0 to
            // 2, and only k = 1 fits, at 2.5.
            double kFrom = std::floor((lo - bases[b]) / period);
            double kTo = std::ceil((hi - bases[b]) / period);
            // The cap bounds the work when one step spans very many periods of a short clip;
            // repeats beyond it are dropped.
            for (double k = kFrom; k <= kTo && due.size() < kMaxPerFrame; k += 1) {
                float x = bases[b] + static_cast<float>(k) * period;
                if (inside(x)) due.emplace_back(x, i);
            }
        }
    }
    // Puts events in the order the playback meets them, descending when it runs backward; the
    // stable sort keeps the clip's own order for equal times.
    std::stable_sort(due.begin(), due.end(), [forward](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });
    const std::uint64_t generation = generation_;
    for (const auto& [at, index] : due) {
        if (events[index].call) events[index].call(object());
        // A handler that plays or stops a clip cancels the events still due from this one.
        if (generation != generation_) return;
    }
}

}  // namespace gloom

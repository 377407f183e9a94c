#pragma once
// The engine's clocks: scaled and real frame durations, the fixed step, time since the scene loaded,
// and the global time scale (0 pauses scaled time and fixed steps; real-time waits go on).

#include <cstdint>

namespace gloom {

class Time {
public:
    // The clocks as they stand, to start a replay where its recording started.
    struct State {
        double scaledTime = 0;
        double realTime = 0;
        std::uint64_t frameCount = 0;
        float timeScale = 1;
    };

    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 0.3333333f;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // During fixedUpdate this is the fixed step, otherwise the scaled frame duration.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime * (timeScale_ > 0 ? 1.0f : 0.0f) : deltaTime_; }
    float frameDeltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float time() const { return static_cast<float>(scaledTime_); }  // scaled, since the engine started
    float timeSinceLevelLoad() const { return static_cast<float>(scaledTime_ - levelLoadTime_); }
    float realtimeSinceStartup() const { return static_cast<float>(realTime_); }
    double scaledTimeExact() const { return scaledTime_; }
    double realTimeExact() const { return realTime_; }
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Driven by the engine's frame loop.
    void beginFrame(float realDelta) {
        ++frameCount_;
        unscaledDeltaTime_ = realDelta;
        float clamped = realDelta > kMaximumDeltaTime ? kMaximumDeltaTime : realDelta;
        deltaTime_ = clamped * timeScale_;
        realTime_ += realDelta;
        scaledTime_ += deltaTime_;
        fixedAccumulator_ += deltaTime_;
    }
    bool takeFixedStep() {
        if (fixedAccumulator_ + 1e-9 < kFixedDeltaTime) return false;
        fixedAccumulator_ -= kFixedDeltaTime;
        return true;
    }
    void setInFixedStep(bool on) { inFixedStep_ = on; }
    State state() const { return {scaledTime_, realTime_, frameCount_, timeScale_}; }
    void restore(const State& s) {
        scaledTime_ = s.scaledTime;
        realTime_ = s.realTime;
        frameCount_ = s.frameCount;
        timeScale_ = s.timeScale;
    }
    void markLevelLoad() {
        levelLoadTime_ = scaledTime_;
        fixedAccumulator_ = 0;
    }

private:
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double scaledTime_ = 0;
    double realTime_ = 0;
    double levelLoadTime_ = 0;
    double fixedAccumulator_ = 0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace gloom

#pragma once
// Plays a replay into an engine: start() puts the random source, the clocks and the input where the
// recording started and builds the recorded scene; then before every frame, beforeFrame() hands the
// engine that frame's input, button presses and typed text, gives the outside world's answers to the
// clients that deliver them (ReplayHttpClient, ReplayGameServices) and returns the frame's duration.
// The engine's services (profile, settings, day) are the runner's to set from the replay's start.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/replay/Replay.h"

namespace gloom {

class Engine;

class ReplayPlayer {
public:
    using AnswerSink = std::function<void(std::uint32_t number, const std::string& answer)>;

    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

    const Replay& replay() const { return replay_; }
    // Answers of `channel` ("http", "services") go to `sink` as their frames come.
    void setAnswerSink(const std::string& channel, AnswerSink sink) { sinks_[channel] = std::move(sink); }

    // False when the engine has no scene of the recorded name.
    bool start(Engine& engine);
    bool finished() const { return next_ >= replay_.frames.size(); }
    std::size_t frameIndex() const { return next_; }
    std::size_t frameCount() const { return replay_.frames.size(); }
    float beforeFrame(Engine& engine);

private:
    Replay replay_;
    std::size_t next_ = 0;
    std::map<std::string, AnswerSink> sinks_;
};

}  // namespace gloom

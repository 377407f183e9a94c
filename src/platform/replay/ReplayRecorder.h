#pragma once
// Records play as it reaches the engine: from the moment a scene it is asked to record is built, every
// frame's duration, the raw input events queued before the frame, the buttons pressed and the text
// typed by name, and the answers of the outside world (through RecordingHttpClient and
// RecordingGameServices) in the frame they arrived. A recording ends when another scene is built or
// when finish() is called; each finished recording is handed to `finished`.
//
// The runner calls beforeFrame(dt) right before every Engine::frame(dt). The recorder watches the
// engine's input and scene changes while it exists.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/Vector.h"
#include "platform/replay/Replay.h"
#include "platform/scene/Input.h"

namespace gloom {

class Engine;

class ReplayRecorder {
public:
    static constexpr std::uint32_t kNotRecorded = 0xffffffffu;
    static constexpr float kTrackInterval = 0.1f;  // scaled seconds between two points of the track

    struct Setup {
        std::string gameVersion;
        std::uint64_t seed = 1;
        std::string today;
        std::vector<std::pair<std::string, std::string>> settings;
        std::function<bool(const std::string&)> records;  // which scenes to record
        // The game services' word on the player when a recording starts (JSON).
        std::function<std::string()> servicesState;
        // Where the player is now, if there is one: kept on the recording's track ten times a second of
        // scaled time, for the ghost of the run.
        std::function<std::optional<Vec2>()> trackSource;
        // Profile values never written into a recording (secrets such as the online token).
        std::vector<std::string> secretKeys;
    };
    using Finished = std::function<void(Replay&&)>;

    ReplayRecorder(Engine& engine, Setup setup, Finished finished);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void beforeFrame(float dt);
    void recordPress(const std::string& objectName);
    void recordText(const std::string& utf8);
    void recordBackspace();

    // The number of a request `channel` starts now within the recording, or kNotRecorded.
    std::uint32_t requestNumber(const std::string& channel);
    // The recording a number belongs to; an answer is kept only in the recording that numbered it.
    std::uint64_t generation() const { return generation_; }
    void recordAnswer(std::uint64_t generation, const std::string& channel, std::uint32_t number,
                      const std::string& answer);

    bool recording() const { return replay_.has_value(); }
    const Replay* current() const { return replay_ ? &*replay_ : nullptr; }
    // Ends the recording now (at shutdown).
    void finish();

private:
    void sceneBuilt(const std::string& name);
    void inputQueued(const Input::Event& e);
    void add(ReplayEvent e);

    Engine& engine_;
    Setup setup_;
    Finished finished_;
    std::optional<Replay> replay_;
    std::vector<ReplayEvent> queued_;  // input since the last frame
    bool inFrame_ = false;
    std::uint64_t generation_ = 0;
    std::vector<std::pair<std::string, std::uint32_t>> numbers_;  // next request number per channel
};

// The replay's event for a raw input event, and the other way round (false for events of other kinds).
ReplayEvent replayEventOf(const Input::Event& e);
bool inputEventOf(const ReplayEvent& e, Input::Event& out);

}  // namespace gloom

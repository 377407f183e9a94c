#pragma once
// A recorded stretch of play, everything needed to play it again exactly: where it started (the game's
// version, the scene, the random source's state and the clocks at the moment the scene was built, the
// screen, the day, the settings overrides and every profile value), and then every frame's duration
// with what reached the engine before and during it: touches with their phases, the back key, buttons
// pressed by name, typed text, and the answers of the outside world (web requests and game services)
// in the frame they arrived.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/object/Vector.h"
#include "platform/services/ProfileStore.h"

namespace gloom {

enum class ReplayEventKind : std::uint8_t {
    FingerPress = 0,
    FingerMove = 1,
    FingerRelease = 2,
    BackPress = 3,
    BackRelease = 4,
    PressButton = 5,  // text: the button's object name
    TypeText = 6,     // text: what was typed into the focused field
    Backspace = 7,
    Answer = 8,  // channel: who answers ("http", "services"); number: the request's sequence; text: the answer
};

struct ReplayEvent {
    ReplayEventKind kind = ReplayEventKind::FingerPress;
    int finger = 0;
    Vec2 position;
    std::string text;
    std::string channel;
    std::uint32_t number = 0;
    bool operator==(const ReplayEvent&) const = default;

    static ReplayEvent touch(ReplayEventKind kind, int finger, Vec2 position) {
        ReplayEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = position;
        return e;
    }
    static ReplayEvent plain(ReplayEventKind kind) {
        ReplayEvent e;
        e.kind = kind;
        return e;
    }
    static ReplayEvent named(ReplayEventKind kind, std::string text) {
        ReplayEvent e;
        e.kind = kind;
        e.text = std::move(text);
        return e;
    }
    static ReplayEvent answer(std::string channel, std::uint32_t number, std::string text) {
        ReplayEvent e;
        e.kind = ReplayEventKind::Answer;
        e.channel = std::move(channel);
        e.number = number;
        e.text = std::move(text);
        return e;
    }
};

struct ReplayFrame {
    float dt = 0;                     // the real duration the frame was given
    std::vector<ReplayEvent> events;  // input first (queued before the frame), then answers, in order
    bool operator==(const ReplayFrame&) const = default;
};

// A touch held when the recording started: its finger, place and phase (TouchPhase as a number).
struct ReplayTouch {
    int finger = 0;
    Vec2 position;
    std::uint8_t phase = 0;
    bool operator==(const ReplayTouch&) const = default;
};

struct ReplayClock {
    double scaledTime = 0;
    double realTime = 0;
    std::uint64_t frameCount = 0;
    float timeScale = 1;
    bool operator==(const ReplayClock&) const = default;
};

struct ReplayStart {
    std::string gameVersion;
    std::string scene;
    std::array<std::uint64_t, 4> randomState{};
    std::uint64_t seed = 1;
    ReplayClock clock;
    // The input as it stood: held touches, events waiting for the next frame, the primary pointer and
    // the back key.
    std::vector<ReplayTouch> touches;
    std::vector<ReplayEvent> pendingInput;
    Vec2 primaryPosition;
    bool primaryHeld = false;
    bool backHeld = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string today;                                          // the Calendar's day, "" when it follows the local date
    std::vector<std::pair<std::string, std::string>> settings;  // overrides, path and value
    std::vector<ProfileEntry> profile;                          // every stored value at the start
    std::string services;  // what the game services said of the player then (JSON: signedIn, id, name)
    bool operator==(const ReplayStart&) const = default;
};

// Where the player was, now and then: scaled seconds since the scene was built, and the place.
struct ReplayTrackPoint {
    float t = 0;
    Vec2 position;
    bool operator==(const ReplayTrackPoint&) const = default;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    // The player's path, for the ghost that climbs where this run climbed (not needed to play it).
    std::vector<ReplayTrackPoint> track;
    bool operator==(const Replay&) const = default;
};

}  // namespace gloom

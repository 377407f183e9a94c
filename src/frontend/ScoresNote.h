#pragma once
// What the home screen's note says about where the player's scores go: the one place that sentence is
// chosen, by the game-services client in use. The client kept on this device says so; for any other
// client (or none) there is nothing true to say yet, the text is empty and no note is shown. A client
// that sends scores elsewhere gets its own sentence here.

#include <string>

namespace gloom {

class GameServices;

class ScoresNote {
public:
    static constexpr const char* kOnThisDevice = "Scores are kept on this device.";

    static std::string text(const GameServices* services);
};

}  // namespace gloom

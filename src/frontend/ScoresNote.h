#pragma once
// What the home screen's note says about where the player's scores go: the one place that sentence is
// chosen, from what the game-services client in use says of itself. Only what is true when it is shown:
// kept on this device; sent to the world leaderboard; or, with the server out of reach, offline, and
// then that the scores waiting will be sent once it answers again (the online client keeps them until
// the server has them). A client that says nothing gets no note.

#include <string>

namespace gloom {

class GameServices;

class ScoresNote {
public:
    static constexpr const char* kOnThisDevice = "Scores are kept on this device.";
    static constexpr const char* kOnline = "Your best climbs go to the world leaderboard.";
    static constexpr const char* kOfflineWaiting = "Offline: your scores will be sent when you are back online.";
    static constexpr const char* kOffline = "Offline: the world leaderboard is out of reach.";

    static std::string text(const GameServices* services);
};

}  // namespace gloom

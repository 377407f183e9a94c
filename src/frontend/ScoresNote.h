#pragma once
// What the home screen's note says about where the player's scores go: the one place that sentence is
// chosen, from what the game-services client in use says of itself. Only what is true when it is shown:
// kept on this device; sent to the world leaderboard; or, with the server out of reach, offline, and
// then that the scores waiting will be sent once it answers again (the online client keeps them until
// the server has them). A client that says nothing gets no note. The sentence is a line of the word
// table, shown in the player's language.

#include <optional>

#include "frontend/Word.h"

namespace gloom {

class GameServices;

class ScoresNote {
public:
    static std::optional<Word> words(const GameServices* services);
};

}  // namespace gloom

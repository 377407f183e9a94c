#pragma once
// What the recordings of a run must look like before the server plays them, where that is cheap to
// see: the run scene of this very version of the game, recorded while the claiming player was signed in,
// with no setting changed but those that only say where the network is, and the first recording starting
// as a run starts from the home screen (no revival's saved run waiting in the profile: its height and
// tally would be taken up by the run). Each later recording must take up the run exactly where the one
// before it left it, which only playing shows (RunContinuation).

#include <string>

#include "platform/replay/Replay.h"
#include "server/store/Store.h"

namespace gloom::server {

// The scene a scored run is played in.
inline constexpr const char* kRunScene = "gameE0";

// Why recording `index` (0 the first) of a run cannot be played for `player`'s score, or "".
std::string runStartRefusal(const Replay& part, std::size_t index, PlayerId player);

}  // namespace gloom::server

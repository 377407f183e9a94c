#pragma once
// The web page of the world leaderboard: its top rows with ranks, names and heights in km, in the
// game's colours. Everything that comes from players is escaped, so a name shows as the text it is.

#include <cstdint>
#include <string>
#include <string_view>

#include "server/store/Store.h"

namespace gloom::server {

// A score in world units as the game shows heights: 100 units to the km, "2.5 km", "0.05 km", "3 km".
std::string kmText(std::int64_t score);
// The text with & < > " ' written as character references.
std::string htmlEscape(std::string_view text);

std::string leaderboardPage(const BoardView& view);

}  // namespace gloom::server

#pragma once
// What the leaderboard screen lists, in at most `slots` lines: the world's top rows and the rows around
// the player (the player-centred window), best first. When the window joins the top, or lies inside
// it, the two make one list without repeats. When it lies further down, the top comes first, cut so
// that the whole window fits, then a gap line, then the window. Either list may still be missing (not
// answered yet): the lines are made from what there is.

#include <cstddef>
#include <vector>

#include "platform/services/GameServices.h"

namespace gloom {

struct LeaderboardLine {
    bool gap = false;  // the "..." between the top and the window; `entry` is empty then
    ScoreEntry entry;
    bool operator==(const LeaderboardLine&) const = default;
};

class LeaderboardRows {
public:
    static std::vector<LeaderboardLine> compose(const std::vector<ScoreEntry>& top,
                                                const std::vector<ScoreEntry>& window, std::size_t slots);
};

}  // namespace gloom

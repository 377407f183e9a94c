// The leaderboard screen's lines: the world's top and the rows around the player, joined or apart.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/LeaderboardRows.h"

namespace gloom {
namespace {

// Entries of these ranks, one player each ("p7" at rank 7), the player's own one marked.
std::vector<ScoreEntry> ranks(int first, int last, int player = 0) {
    std::vector<ScoreEntry> out;
    for (int r = first; r <= last; ++r) {
        ScoreEntry e;
        e.rank = r;
        e.playerId = "p" + std::to_string(r);
        e.playerName = "name " + std::to_string(r);
        e.score = 100000 - r;
        e.isPlayer = r == player;
        out.push_back(e);
    }
    return out;
}

// The lines as text: ranks, "*" after the player's, "gap" for the gap line.
std::string shape(const std::vector<LeaderboardLine>& lines) {
    std::string out;
    for (const LeaderboardLine& l : lines) {
        if (!out.empty()) out += ' ';
        out += l.gap ? "gap" : std::to_string(l.entry.rank) + (l.entry.isPlayer ? "*" : "");
    }
    return out;
}

struct Case {
    const char* what;
    std::vector<ScoreEntry> top;
    std::vector<ScoreEntry> window;
    std::size_t slots;
    std::string lines;
};

TEST(LeaderboardRows, TopAndWindowMakeOneListOrTwoWithAGap) {
    const Case cases[] = {
        {"nothing answered yet", {}, {}, 11, ""},
        {"only the top so far", ranks(1, 11), {}, 11, "1 2 3 4 5 6 7 8 9 10 11"},
        {"only the window so far", {}, ranks(20, 24, 22), 11, "20 21 22* 23 24"},
        {"the player inside the top", ranks(1, 11, 4), ranks(2, 6, 4), 11, "1 2 3 4* 5 6 7 8 9 10 11"},
        {"a short board: all of it in both", ranks(1, 3, 2), ranks(1, 3, 2), 11, "1 2* 3"},
        {"the window just after a short top", ranks(1, 4), ranks(5, 7, 6), 11, "1 2 3 4 5 6* 7"},
        {"far below the top", ranks(1, 11), ranks(40, 44, 42), 11, "1 2 3 4 5 gap 40 41 42* 43 44"},
        {"the window overlaps the end of the top", ranks(1, 11, 11), ranks(9, 13, 11), 11,
         "1 2 3 4 5 gap 9 10 11* 12 13"},
        {"the window joins the top with room to spare", ranks(1, 6), ranks(5, 9, 7), 11, "1 2 3 4 5 6 7* 8 9"},
        {"fewer slots than the top", ranks(1, 11), ranks(40, 44, 42), 8, "1 2 gap 40 41 42* 43 44"},
        {"room for the window only", ranks(1, 11), ranks(40, 44, 42), 6, "gap 40 41 42* 43 44"},
        {"no slots", ranks(1, 11), ranks(40, 44, 42), 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shape(LeaderboardRows::compose(c.top, c.window, c.slots)), c.lines) << c.what;
}

TEST(LeaderboardRows, EqualScoresSharingARankAreStillDifferentPlayers) {
    // Two players tied at 3: the window holds the other one, who must not be taken for a repeat.
    std::vector<ScoreEntry> top = ranks(1, 3);
    std::vector<ScoreEntry> window = ranks(3, 3, 3);
    window[0].playerId = "tied";
    const auto lines = LeaderboardRows::compose(top, window, 11);
    EXPECT_EQ(shape(lines), "1 2 3 3*");
    EXPECT_EQ(lines.back().entry.playerId, "tied");
}

}  // namespace
}  // namespace gloom

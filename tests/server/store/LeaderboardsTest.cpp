/*
 * Compares the in-memory leaderboards with a slow board that is simple enough to check by eye. One
 * test feeds the same random changes to both, then compares the full ranking and windows of rows
 * around chosen players. The other feeds one set of changes to two boards, once in order and once
 * reversed with each change repeated, and expects the same ranking.
 */
#include "server/store/Leaderboards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace gloom::test {
namespace {

using server::Leaderboards;
using server::PlayerId;
using server::ScoreRow;

// The board worked out the slow way: sort everything, count the higher scores for each rank.
struct NaiveBoard {
    struct Entry {
        std::int64_t score, reached;
        PlayerId player;
    };
    std::vector<Entry> entries;

    // A player has one entry, replaced only by a higher score. An equal score keeps the earlier
    // time, which decides the order among ties.
    void put(PlayerId player, std::int64_t score, std::int64_t reached) {
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.player == player; });
        if (it == entries.end()) {
            entries.push_back({score, reached, player});
        } else if (score > it->score) {
            *it = {score, reached, player};
        }
    }
    std::vector<ScoreRow> ordered() const {
        std::vector<Entry> sorted = entries;
        std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
            // Highest score first, then whoever reached it earlier, then the lower player id, so
            // no two entries are left without an order.
            return a.score != b.score ? a.score > b.score : a.reached != b.reached ? a.reached < b.reached : a.player < b.player;
        });
        std::vector<ScoreRow> rows;
        for (const Entry& e : sorted) {
            // Equal scores share a rank and the next one skips ahead: 90, 80, 80, 70 get the ranks
            // 1, 2, 2, 4.
            const auto higher = std::count_if(entries.begin(), entries.end(), [&](const Entry& o) { return o.score > e.score; });
            rows.push_back({higher + 1, e.player, "P" + std::to_string(e.player), e.score});
        }
        return rows;
    }
};

TEST(LeaderboardsTest, RanksAndWindowsMatchASortedBoardThroughManyChanges) {
    Leaderboards boards;
    NaiveBoard naive;
    // The fixed seed gives the same changes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::int64_t reached = 0;
    for (int i = 0; i < 3000; ++i) {
        const PlayerId player = static_cast<PlayerId>(random() % 400);
        const std::int64_t score = random() % 60;  // few distinct scores: many ties
        boards.put("b", player, "P" + std::to_string(player), score, ++reached);
        naive.put(player, score, reached);
    }
    const std::vector<ScoreRow> all = naive.ordered();
    ASSERT_EQ(boards.size("b"), all.size());
    EXPECT_EQ(boards.top("b", static_cast<int>(all.size()), std::nullopt).rows, all);
    for (std::size_t at = 0; at < all.size(); at += 37) {
        for (int span : {1, 4, 9}) {
            // The window starts half a span above the player and is moved to stay within the
            // board. Position 37 with span 9 starts at 33 and covers 33 to 41; position 0 starts
            // at 0. The comparison comes before the subtraction because the positions are unsigned
            // and would wrap below zero. With 400 rows, a start of 395 for span 9 would be pulled
            // back to 391.
            const std::size_t first = std::min(at >= static_cast<std::size_t>(span / 2) ? at - span / 2 : 0,
                                               all.size() - static_cast<std::size_t>(span));
            const std::vector<ScoreRow> expected(all.begin() + static_cast<std::ptrdiff_t>(first),
                                                 all.begin() + static_cast<std::ptrdiff_t>(first) + span);
            const auto view = boards.around("b", all[at].player, span);
            EXPECT_EQ(view.rows, expected) << "around position " << at << ", span " << span;
            EXPECT_EQ(view.viewer, all[at]);
        }
    }
}

TEST(LeaderboardsTest, ChangesMayArriveTwiceAndOutOfOrder) {
    Leaderboards a;
    Leaderboards b;
    const struct {
        PlayerId player;
        std::int64_t score, reached;
    } changes[] = {{1, 100, 1}, {2, 100, 2}, {1, 250, 3}, {3, 50, 4}, {2, 300, 5}};
    for (const auto& c : changes) a.put("b", c.player, "P", c.score, c.reached);
    // Backwards, player 2's 300 arrives before their 100, which must not lower it again. Both
    // boards end with player 2 on 300, player 1 on 250 and player 3 on 50.
    for (int i = 4; i >= 0; --i) {
        const auto& c = changes[i];
        b.put("b", c.player, "P", c.score, c.reached);
        b.put("b", c.player, "P", c.score, c.reached);
    }
    EXPECT_EQ(a.top("b", 10, std::nullopt).rows, b.top("b", 10, std::nullopt).rows);
}

}  // namespace
}  // namespace gloom::test

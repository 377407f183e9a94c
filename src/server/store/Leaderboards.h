#pragma once
// The boards' order kept in memory beside a store's tables: per board an order-statistic tree of the
// players' bests (best first, equal scores in the order they were reached), and the names of the players
// on them, so that the top rows, a player's rank and a window around the player cost O(log n + rows)
// at any number of players. Safe from many threads: reads share a lock, changes take it alone.
//
// put() keeps the higher of two scores, so changes may be applied more than once and in any order.

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <map>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "server/store/Store.h"

namespace gloom::server {

class Leaderboards {
public:
    // Sets the player's best on `board` to `score` if it beats the one held; `reached` orders equal
    // scores (lower first). The name is kept for the player's rows on every board.
    void put(const std::string& board, PlayerId player, const std::string& name, std::int64_t score,
             std::int64_t reached);
    // A new name for a player who holds scores (others are not kept).
    void rename(PlayerId player, const std::string& name);

    BoardView top(const std::string& board, int count, std::optional<PlayerId> viewer) const;
    BoardView around(const std::string& board, PlayerId player, int span) const;
    std::optional<ScoreRow> row(const std::string& board, PlayerId player) const;
    std::size_t size(const std::string& board) const;
    // The name kept for a player who holds scores.
    std::optional<std::string> name(PlayerId player) const;

private:
    struct Key {
        std::int64_t score;
        std::int64_t reached;
        PlayerId player;
    };
    struct BestFirst {
        bool operator()(const Key& a, const Key& b) const;
    };
    using Order = __gnu_pbds::tree<Key, __gnu_pbds::null_type, BestFirst, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;
    struct Board {
        Order order;
        std::unordered_map<PlayerId, Key> keys;
    };

    const Board* find(const std::string& board) const;
    std::int64_t rankOf(const Board& board, std::int64_t score) const;
    std::vector<ScoreRow> rows(const Board& board, std::size_t first, std::size_t count) const;
    std::optional<ScoreRow> rowOf(const Board& board, PlayerId player) const;
    std::string nameOf(PlayerId player) const;

    mutable std::shared_mutex mutex_;
    std::map<std::string, Board, std::less<>> boards_;
    std::unordered_map<PlayerId, std::string> names_;
};

}  // namespace gloom::server

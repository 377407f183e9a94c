#include "server/store/Leaderboards.h"

#include <algorithm>
#include <limits>
#include <mutex>

namespace gloom::server {

bool Leaderboards::BestFirst::operator()(const Key& a, const Key& b) const {
    if (a.score != b.score) return a.score > b.score;
    if (a.reached != b.reached) return a.reached < b.reached;
    return a.player < b.player;
}

void Leaderboards::put(const std::string& board, PlayerId player, const std::string& name, std::int64_t score,
                       std::int64_t reached) {
    std::unique_lock lock(mutex_);
    Board& b = boards_[board];
    names_[player] = name;
    const Key key{score, reached, player};
    auto [held, inserted] = b.keys.try_emplace(player, key);
    if (!inserted) {
        if (score <= held->second.score) return;
        b.order.erase(held->second);
        held->second = key;
    }
    b.order.insert(key);
}

void Leaderboards::rename(PlayerId player, const std::string& name) {
    std::unique_lock lock(mutex_);
    const auto it = names_.find(player);
    if (it != names_.end()) it->second = name;
}

const Leaderboards::Board* Leaderboards::find(const std::string& board) const {
    const auto it = boards_.find(board);
    return it == boards_.end() ? nullptr : &it->second;
}

std::string Leaderboards::nameOf(PlayerId player) const {
    const auto it = names_.find(player);
    return it == names_.end() ? std::string() : it->second;
}

// One more than the number of players with a higher score: equal scores share a rank.
std::int64_t Leaderboards::rankOf(const Board& board, std::int64_t score) const {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(board.order.order_of_key(Key{score, lowest, lowest})) + 1;
}

std::vector<ScoreRow> Leaderboards::rows(const Board& board, std::size_t first, std::size_t count) const {
    std::vector<ScoreRow> result;
    if (first >= board.order.size()) return result;
    count = std::min(count, board.order.size() - first);
    result.reserve(count);
    auto it = board.order.find_by_order(first);
    for (std::size_t i = 0; i < count; ++i, ++it) {
        const std::int64_t rank = i == 0 ? rankOf(board, it->score)
                                  : it->score == result.back().score
                                      ? result.back().rank
                                      : static_cast<std::int64_t>(first + i) + 1;
        result.push_back({rank, it->player, nameOf(it->player), it->score});
    }
    return result;
}

std::optional<ScoreRow> Leaderboards::rowOf(const Board& board, PlayerId player) const {
    const auto it = board.keys.find(player);
    if (it == board.keys.end()) return std::nullopt;
    return ScoreRow{rankOf(board, it->second.score), player, nameOf(player), it->second.score};
}

BoardView Leaderboards::top(const std::string& board, int count, std::optional<PlayerId> viewer) const {
    std::shared_lock lock(mutex_);
    BoardView view;
    const Board* b = find(board);
    if (!b) return view;
    view.rows = rows(*b, 0, static_cast<std::size_t>(std::max(count, 0)));
    if (viewer) view.viewer = rowOf(*b, *viewer);
    return view;
}

BoardView Leaderboards::around(const std::string& board, PlayerId player, int span) const {
    std::shared_lock lock(mutex_);
    BoardView view;
    const Board* b = find(board);
    if (!b) return view;
    const std::size_t count = static_cast<std::size_t>(std::max(span, 0));
    const std::size_t size = b->order.size();
    std::size_t first = 0;
    const auto held = b->keys.find(player);
    if (held != b->keys.end() && size > count) {
        const std::size_t at = b->order.order_of_key(held->second);
        const std::size_t half = count / 2;  // the player in the middle, or just below it
        first = std::min(at >= half ? at - half : 0, size - count);
    }
    view.rows = rows(*b, first, count);
    view.viewer = rowOf(*b, player);
    return view;
}

std::optional<ScoreRow> Leaderboards::row(const std::string& board, PlayerId player) const {
    std::shared_lock lock(mutex_);
    const Board* b = find(board);
    return b ? rowOf(*b, player) : std::nullopt;
}

std::optional<std::string> Leaderboards::name(PlayerId player) const {
    std::shared_lock lock(mutex_);
    const auto it = names_.find(player);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

std::size_t Leaderboards::size(const std::string& board) const {
    std::shared_lock lock(mutex_);
    const Board* b = find(board);
    return b ? b->order.size() : 0;
}

}  // namespace gloom::server

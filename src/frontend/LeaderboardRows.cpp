/*
 * Merges two ranked lists into the lines to draw, without keeping anything between calls. It first
 * sets apart the window rows the top lacks, then picks one of three results: a single list as it
 * stands, both joined by rank, or a shortened top, an optional gap and the window. Both inputs
 * must come best first, because ranks are read from their ends.
 */
#include "frontend/LeaderboardRows.h"

#include <algorithm>

namespace gloom {

namespace {

// Ids decide when either entry has one, so a named row never matches a row without an id; rank and
// name stand in only when both ids are empty.
bool samePlayer(const ScoreEntry& a, const ScoreEntry& b) {
    if (a.playerId.empty() && b.playerId.empty()) return a.rank == b.rank && a.playerName == b.playerName;
    return a.playerId == b.playerId;
}

bool holds(const std::vector<ScoreEntry>& list, const ScoreEntry& entry) {
    return std::any_of(list.begin(), list.end(), [&](const ScoreEntry& e) { return samePlayer(e, entry); });
}

std::vector<ScoreEntry> firstOf(const std::vector<ScoreEntry>& list, std::size_t count) {
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size()))};
}

void addEntries(std::vector<LeaderboardLine>& lines, const std::vector<ScoreEntry>& entries) {
    for (const ScoreEntry& e : entries) lines.push_back({false, e});
}

}  // namespace

std::vector<LeaderboardLine> LeaderboardRows::compose(const std::vector<ScoreEntry>& top,
                                                      const std::vector<ScoreEntry>& window, std::size_t slots) {
    std::vector<LeaderboardLine> lines;
    if (slots == 0) return lines;
    const std::vector<ScoreEntry> head = firstOf(top, slots);
    std::vector<ScoreEntry> below;
    for (const ScoreEntry& e : window) {
        if (!holds(head, e)) below.push_back(e);
    }
    // Nothing left below means the window is empty or wholly inside the head, so the head alone is
    // the answer; with no head the window stands in for it.
    if (below.empty() || head.empty()) {
        addEntries(lines, head.empty() ? firstOf(window, slots) : head);
        return lines;
    }

    // The window continues the top: one list.
    if (below.front().rank <= head.back().rank + 1 && head.size() + below.size() <= slots) {
        std::vector<ScoreEntry> joined = head;
        joined.insert(joined.end(), below.begin(), below.end());
        std::stable_sort(joined.begin(), joined.end(),
                         [](const ScoreEntry& a, const ScoreEntry& b) { return a.rank < b.rank; });
        addEntries(lines, joined);
        return lines;
    }

    // The top, cut to leave room for a gap line and the whole window.
    const std::vector<ScoreEntry> shownWindow = firstOf(window, slots > 1 ? slots - 1 : slots);
    // The window never exceeds `slots`, so this unsigned subtraction cannot wrap. With 10 slots
    // and a window of ranks 20 to 24, 10 - 5 - 1 leaves 4 rows above.
    const std::size_t roomAbove = slots - shownWindow.size() - (slots > shownWindow.size() ? 1 : 0);
    std::vector<ScoreEntry> above;
    for (const ScoreEntry& e : head) {
        if (above.size() < roomAbove && !holds(shownWindow, e)) above.push_back(e);
    }
    addEntries(lines, above);
    // Ranks 1 to 4 above give 5, so a window starting at 20 gets a gap. With nothing above, a
    // window starting at rank 1 needs none.
    const int nextRank = above.empty() ? 1 : above.back().rank + 1;
    if (!shownWindow.empty() && shownWindow.front().rank > nextRank && lines.size() + shownWindow.size() < slots)
        lines.push_back({true, {}});
    addEntries(lines, shownWindow);
    return lines;
}

}  // namespace gloom

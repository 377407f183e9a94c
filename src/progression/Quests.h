#pragma once
// The quest book: its quests in book order, and the one reader and one writer of the quest file, the
// JSON text {"kiva":[{"title":..,"subtitle":..,"quantity":..,"type":..,"typeObj":..,"obj":..,"completed":..},..]}.
//
// The reader is forgiving in the ways the book's texts need: strings may be single-quoted (the run's
// default book is "{'kiva':[]}"), unknown members are skipped, and a missing member, or one of the wrong
// kind, keeps its zero value. A text that is not a book at all gives nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/Quest.h"

namespace gloom {

struct Quests {
    std::vector<Quest> kiva;

    // The book in `text`, or nothing when the text is not JSON or its root is not an object.
    static std::optional<Quests> parse(std::string_view text);
    // All seven members of every quest, in order, with no white space between tokens.
    std::string toJson() const;
    // One quest's record in the same form (the log's line for a completed quest).
    static std::string toJson(const Quest& quest);

    bool operator==(const Quests&) const = default;
};

}  // namespace gloom

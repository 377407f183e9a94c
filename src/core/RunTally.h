#pragma once
// What a run has counted so far, carried across the revival that reloads the run scene ("TempRun"):
// its counters, the pickups collected and put out, the highest point, the ghosts escaped, and how much
// of it the profile already holds (the first part's end banked it). The resumed run counts on from
// there, shows the whole run on its result panel and banks only what is new.

#include <array>
#include <optional>
#include <string>

namespace gloom {

struct RunTally {
    std::array<int, 7> counters{0, 20, 0, 0, 0, 0, 0};
    std::array<int, 4> countersPartial{0, 0, 0, 0};
    std::array<int, 2> spawned{0, 0};  // coins and explosions put out by the rows
    float maxY = 0;
    int ghostEscapes = 0;
    // Already added to the profile: coins, keys, chests, ghosts escaped.
    std::array<int, 4> banked{0, 0, 0, 0};

    // One line of numbers: "run1" then every field in order.
    std::string toText() const;
    // None when the text is not a tally of this form (a damaged key reads as no tally).
    static std::optional<RunTally> fromText(const std::string& text);

    bool operator==(const RunTally&) const = default;
};

}  // namespace gloom

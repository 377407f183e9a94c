#pragma once
// One quest of the quest book: a goal (what it measures and the objective) and its reward. A plain
// value, copied and compared field by field.

#include <string>

namespace gloom {

struct Quest {
    std::string title;     // shown in the list and in the completion message
    std::string subtitle;  // the description shown in the list
    int quantity = 0;      // the reward amount
    int type = 0;          // the reward: 0 coins, 1 hearts, anything else chests; also the list's icon
    int typeObj = 0;       // what it measures: 0 height, 1 coins, 2 explosions, 3 chests, 4 keys, 5 magnets, 6 jumps
    float obj = 0;         // the objective; for a height quest a height in km
    bool completed = false;

    bool operator==(const Quest&) const = default;
};

}  // namespace gloom

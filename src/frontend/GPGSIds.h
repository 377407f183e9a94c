#pragma once
// The game's resource ids on the game-services console: one leaderboard of heights, the achievements
// and an event. The values belong to the game's service account and come from the settings
// ("gpgs.<name>"); a missing setting falls back to the name itself.

#include <string>

namespace gloom {

class Engine;
class Scene;
class Settings;

struct GPGSIds {
    std::string leaderboard_up;
    std::string achievement_a_chest_of_50_coins;
    std::string achievement_a_coffer_of_150_coins;
    std::string achievement_a_container_of_350_coins;
    std::string achievement_some_keys_for_some_chests;
    std::string achievement_30_pirates_chests;
    std::string achievement_collect_50_explosions;
    std::string achievement_collect_150_explosions;
    std::string achievement_collect_350_explosions;
    std::string achievement_ghosts_are_your_worst_nightmare;
    std::string event_reach_15km;

    static GPGSIds fromSettings(const Settings* settings);  // null: every id is its own name
    static GPGSIds of(Engine& engine);                      // from the engine's Settings, if given
    static GPGSIds of(Scene& scene);

    // The id of a resource by its name ("leaderboard_up", "achievement_..."); the name itself for a
    // name that is not one of the table's.
    std::string byName(const std::string& name) const;
};

}  // namespace gloom

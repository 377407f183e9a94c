/*
 * Fills a plain struct of ids from the settings and looks ids up in it by name. Both steps use the
 * field's own name as the key, and both give that name back when they find nothing, so a caller
 * gets a printable id even with no settings at all. Each call of the factories reads the settings
 * afresh; the struct keeps no link to them.
 */
#include "frontend/GPGSIds.h"

#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Settings.h"

namespace gloom {

GPGSIds GPGSIds::fromSettings(const Settings* settings) {
    auto id = [settings](const char* name) {
        // The prefix belongs to the settings key only: "leaderboard_up" is looked up as
        // "gpgs.leaderboard_up" but falls back to "leaderboard_up".
        return settings ? settings->getString(std::string("gpgs.") + name, name) : std::string(name);
    };
    GPGSIds ids;
    ids.leaderboard_up = id("leaderboard_up");
    ids.achievement_a_chest_of_50_coins = id("achievement_a_chest_of_50_coins");
    ids.achievement_a_coffer_of_150_coins = id("achievement_a_coffer_of_150_coins");
    ids.achievement_a_container_of_350_coins = id("achievement_a_container_of_350_coins");
    ids.achievement_some_keys_for_some_chests = id("achievement_some_keys_for_some_chests");
    ids.achievement_30_pirates_chests = id("achievement_30_pirates_chests");
    ids.achievement_collect_50_explosions = id("achievement_collect_50_explosions");
    ids.achievement_collect_150_explosions = id("achievement_collect_150_explosions");
    ids.achievement_collect_350_explosions = id("achievement_collect_350_explosions");
    ids.achievement_ghosts_are_your_worst_nightmare = id("achievement_ghosts_are_your_worst_nightmare");
    ids.event_reach_15km = id("event_reach_15km");
    return ids;
}

std::string GPGSIds::byName(const std::string& name) const {
    // The rows point at this object's own strings, so the table is only good within the call. A
    // new id needs a field, a line in fromSettings and a row here, or byName just returns its
    // name.
    const std::pair<const char*, const std::string*> table[] = {
        {"leaderboard_up", &leaderboard_up},
        {"achievement_a_chest_of_50_coins", &achievement_a_chest_of_50_coins},
        {"achievement_a_coffer_of_150_coins", &achievement_a_coffer_of_150_coins},
        {"achievement_a_container_of_350_coins", &achievement_a_container_of_350_coins},
        {"achievement_some_keys_for_some_chests", &achievement_some_keys_for_some_chests},
        {"achievement_30_pirates_chests", &achievement_30_pirates_chests},
        {"achievement_collect_50_explosions", &achievement_collect_50_explosions},
        {"achievement_collect_150_explosions", &achievement_collect_150_explosions},
        {"achievement_collect_350_explosions", &achievement_collect_350_explosions},
        {"achievement_ghosts_are_your_worst_nightmare", &achievement_ghosts_are_your_worst_nightmare},
        {"event_reach_15km", &event_reach_15km},
    };
    for (const auto& [key, id] : table) {
        if (name == key) return *id;
    }
    return name;
}

GPGSIds GPGSIds::of(Engine& engine) {
    // An engine without settings gives null here, which fromSettings accepts.
    return fromSettings(engine.tryService<Settings>());
}

GPGSIds GPGSIds::of(Scene& scene) {
    return of(scene.engine());
}

}  // namespace gloom

/*
 * Holds one fixed table of achievement rules, picks out the rules for a measure, and turns a count
 * into a percentage of a target. A rule found by its measure supplies the target for that
 * percentage. No count is stored here, so the counts must come from outside.
 */
#include "core/Achievements.h"

#include <algorithm>

namespace gloom {

const std::vector<AchievementRule>& Achievements::all() {
    // Built on the first call and kept until the program ends, so the pointers that measuring()
    // hands out into it stay valid.
    static const std::vector<AchievementRule> rules = {
        {"achievement_a_chest_of_50_coins", AchievementMeasure::RunCoins, 50, "A chest of 50 coins",
         "Collect 50 coins in one climb", 165, 166},
        {"achievement_a_coffer_of_150_coins", AchievementMeasure::RunCoins, 150, "A coffer of 150 coins",
         "Collect 150 coins in one climb", 167, 168},
        {"achievement_a_container_of_350_coins", AchievementMeasure::RunCoins, 350, "A container of 350 coins",
         "Collect 350 coins in one climb", 169, 170},
        {"achievement_collect_50_explosions", AchievementMeasure::RunExplosions, 50, "Spark collector",
         "Collect 50 explosions in one climb", 171, 172},
        {"achievement_collect_150_explosions", AchievementMeasure::RunExplosions, 150, "Blast hoarder",
         "Collect 150 explosions in one climb", 173, 174},
        {"achievement_collect_350_explosions", AchievementMeasure::RunExplosions, 350, "Walking fireworks",
         "Collect 350 explosions in one climb", 175, 176},
        {"achievement_some_keys_for_some_chests", AchievementMeasure::KeysHeld, 30, "Some keys for some chests",
         "Hold 30 keys at once", 177, 178},
        {"achievement_30_pirates_chests", AchievementMeasure::ChestsFound, 30, "30 pirates' chests",
         "Find 30 chests on your climbs", 179, 180},
        {"achievement_ghosts_are_your_worst_nightmare", AchievementMeasure::GhostEscapes, 10,
         "Ghosts are your worst nightmare", "Slip past 10 ghosts by a hair", 181, 182},
    };
    return rules;
}

std::vector<const AchievementRule*> Achievements::measuring(AchievementMeasure measure) {
    std::vector<const AchievementRule*> out;
    for (const AchievementRule& rule : all()) {
        // Several rules can share a measure: RunCoins gives three pointers, in table order.
        if (rule.measure == measure) out.push_back(&rule);
    }
    return out;
}

double Achievements::progress(long long count, int target) {
    // A target of zero or less counts as reached, which also avoids a division by zero.
    if (target <= 0) return 100;
    // 20 of 50 gives 40; 75 of 50 gives 150, cut to 100; a negative count gives 0.
    return std::clamp(100.0 * static_cast<double>(count) / target, 0.0, 100.0);
}

}  // namespace gloom

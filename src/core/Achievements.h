#pragma once
// The game's achievements: what each one counts, how many it needs, and the name and line the
// achievements screen shows (lines 165 to 182 of the word table, in the player's language). Progress
// goes to the game services on one scale, 0 to 100 (100 unlocks), and every achievement can be reached
// by playing:
//
//   coins in one run: 50, 150, 350          explosions in one run: 50, 150, 350
//   keys held at once: 30                   chests found in all runs: 30
//   close escapes from ghosts in all runs: 10

#include <string>
#include <vector>

namespace gloom {

enum class AchievementMeasure { RunCoins, RunExplosions, KeysHeld, ChestsFound, GhostEscapes };

struct AchievementRule {
    const char* name;  // the game-services resource name ("achievement_...")
    AchievementMeasure measure;
    int target;
    const char* title;        // in English; the screen shows line titleLine of the word table
    const char* description;  // in English; the screen shows line descriptionLine
    int titleLine;
    int descriptionLine;
};

class Achievements {
public:
    // Profile keys of the totals kept across runs.
    static constexpr const char* CHESTS_FOUND = "ChestsFound";
    static constexpr const char* GHOST_ESCAPES = "GhostEscapes";

    // Every achievement, in the order the achievements screen lists them.
    static const std::vector<AchievementRule>& all();
    // The rules that count `measure`.
    static std::vector<const AchievementRule*> measuring(AchievementMeasure measure);
    // count of target on the 0 to 100 scale, at most 100.
    static double progress(long long count, int target);
};

}  // namespace gloom

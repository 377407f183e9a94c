#pragma once
// After a revival that reloads the run, puts back the coins, explosions, chests, jump tracks and
// bricks of the interrupted run and the background around the height where it stopped. The saved run
// state ("TempLvl" and "TempHeight") is cleared first, so a snapshot that goes wrong is never applied
// twice; lines and heights outside SnapshotLimits are left out with a warning. It moves its own object to
// the saved height: on the player's object that resumes the climb there (a soft body included).
//
// Also the one writer and reader of the resume-snapshot lines: a kind prefix, "/", and the position
// as "(x, y, z)" with exactly two decimals after a point, whatever the machine's language.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Template.h"
#include "platform/object/Vector.h"

namespace gloom {

class BgManager;

// The kinds of a snapshot line, in the order the lines are written.
enum class SnapshotKind { Coin, Explosion, Chest, JumpTrack, Brick };

// "c", "x", "ch", "j", "b".
std::string_view snapshotPrefix(SnapshotKind kind);

// One line of the snapshot, ended by its line feed: snapshotLine("ch", {1.5f, 20, 2}) is
// "ch/(1.50, 20.00, 2.00)\n". Text of the snapshot is these lines one after another.
std::string snapshotLine(std::string_view kind, Vec3 position);
std::string snapshotLine(SnapshotKind kind, Vec3 position);

struct SnapshotEntry {
    SnapshotKind kind;
    Vec3 position;
    bool operator==(const SnapshotEntry&) const = default;
};

// Reads one line (with or without its line feed). The kind comes from the line's beginning, tested
// in the order "ch", "c", "j", "b"; anything else is an explosion. The position is the text after the
// first "/" (up to a second "/"), brackets dropped, split at commas, blanks around the numbers
// allowed. A position that does not read as three finite numbers gives nothing.
std::optional<SnapshotEntry> readSnapshotLine(std::string_view line);

// Where a saved run may put things back: far wider, lower, higher and deeper than any climb goes, and
// few enough objects for one screen's worth many times over. Anything else was not written by the game.
struct SnapshotLimits {
    static constexpr float kHalfWidth = 100;
    static constexpr float kLowest = -100;
    static constexpr float kHighest = 100000;
    static constexpr float kHalfDepth = 100;
    static constexpr std::size_t kMaxObjects = 1000;
};
bool insideSnapshotWorld(Vec3 position);

class ResetManager : public Component {
public:
    // The objects to recreate, by kind.
    Template chest;
    Template explosion;
    Template coins;
    Template jump;
    Template brick;
    Ref<BgManager> bg;

    void start() override;

    const Template& templateFor(SnapshotKind kind) const;
};

}  // namespace gloom

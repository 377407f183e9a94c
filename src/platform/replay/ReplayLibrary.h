#pragma once
// The replays kept with the profile: the best run's and the last few runs', in a folder of their own
// beside the profile ("replays/"): best.ghr, last0.ghr .. last2.ghr and index.json, which says how
// high each run climbed. Files are written whole and then renamed into place, so a crash never leaves
// half a replay. A folder that cannot be used keeps them in memory for the session.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/Replay.h"

namespace gloom {

class Log;

class ReplayLibrary {
public:
    static constexpr int kRecentRuns = 3;

    struct Entry {
        std::string file;     // the file's name in the folder
        float height = 0;     // how high the run climbed (world units)
        std::string version;  // the build that recorded it (a replay plays only in its own build)
    };

    // `folder` empty: in memory only.
    ReplayLibrary(std::filesystem::path folder, Log& log);

    // Keeps a finished run: as the newest of the recent runs, and as the best run when it climbed higher
    // than the best kept so far.
    void keep(const Replay& replay, float height);

    std::optional<Entry> bestEntry() const { return best_; }
    const std::vector<Entry>& recentEntries() const { return recent_; }  // newest first
    std::optional<Replay> best() const;
    std::optional<Replay> recent(int newest) const;  // 0 the last run
    // The highest point of a run's track (0 without one).
    static float heightOf(const Replay& replay);

private:
    bool write(const std::string& file, const Replay& replay);
    void shiftRecent();
    std::optional<Replay> read(const std::string& file) const;
    void saveIndex();
    void loadIndex();

    std::filesystem::path folder_;
    Log& log_;
    std::optional<Entry> best_;
    std::vector<Entry> recent_;
    std::vector<std::pair<std::string, Replay>> memory_;  // when there is no folder
};

}  // namespace gloom

#pragma once
// The embedded store: one SQLite file (WAL, every commit synced), written by one GroupCommit writer, read
// through a small pool of connections, its log copied back into the file by a WalCheckpointer. This
// process is the file's only server (a lock file beside it turns a second one away), so the boards' order
// is kept in memory (Leaderboards, loaded when the store opens and changed after each commit) and the
// leaderboard reads never touch the file.

#include <cstdint>
#include <memory>
#include <string>

#include "server/store/FileLock.h"
#include "server/store/GroupCommit.h"
#include "server/store/Leaderboards.h"
#include "server/store/Pool.h"
#include "server/store/SqliteConnection.h"
#include "server/store/Store.h"
#include "server/store/WalCheckpointer.h"

namespace gloom::server {

class SqliteStore : public Store {
public:
    struct Options {
        std::string path;
        std::size_t readers = 8;     // connections for reads
        std::size_t maxBatch = 256;  // reports committed together at most
        bool serving = true;         // false: only to read (the ratings command), beside a running server
    };

    // Opens or creates the file and loads the boards; throws StoreError with the reason when it cannot.
    explicit SqliteStore(const Options& options);
    ~SqliteStore() override;

    Player createPlayer(const std::string& name, const std::string& tokenHash) override;
    std::optional<Player> playerByToken(const std::string& tokenHash) override;
    void renamePlayer(PlayerId player, const std::string& name) override;

    BestScore reportScore(const Player& player, const std::string& board, std::int64_t score) override;
    BoardView top(const std::string& board, int count, std::optional<PlayerId> viewer) override;
    BoardView around(const std::string& board, PlayerId player, int span) override;

    AddedReport addReport(const Player& player, const std::string& board, std::int64_t score,
                          const std::string& runHash, const std::string& replay) override;
    std::optional<std::string> pendingReplay(ReportId report) override;
    std::vector<ScoreReport> pendingReports() override;
    std::vector<ScoreReport> playerReports(PlayerId player, int count) override;
    void settleReport(const ScoreReport& report, bool verified, const std::string& reason) override;

    double reportProgress(PlayerId player, const std::string& achievement, double progress) override;
    std::vector<AchievementProgress> achievements(PlayerId player) override;

    void addRating(const Rating& rating) override;
    std::vector<Rating> ratings() override;

    bool healthy() override;

private:
    // The writer's connection and statements, used on the writer's thread only.
    struct Writer {
        SqliteConnection db;
        SqliteStatement insertPlayer, renamePlayer, upsertScore, selectScore, upsertProgress, insertRating;
        SqliteStatement insertReport, reportByHash, settleVerified, settleRefused;
        std::int64_t nextReached = 1;  // orders equal scores: the one reached first ranks first
    };
    // One reading connection and its statements.
    struct Reader {
        SqliteConnection db;
        SqliteStatement playerByToken, achievements, ratings, ping, pendingReplay, pendingReports, playerReports;
    };

    static std::unique_ptr<Writer> openWriter(const std::string& path);
    static std::unique_ptr<Reader> openReader(const std::string& path);
    void loadBoards();
    // Stores `score` as the player's on the board when higher, inside the writer's job; answers the best
    // and when it was reached, for the boards in memory.
    std::pair<std::int64_t, std::int64_t> keepBest(PlayerId player, const std::string& board, std::int64_t score);

    std::unique_ptr<FileLock> lock_;  // PATH.lock, while serving
    Leaderboards boards_;
    std::unique_ptr<Writer> writer_;
    Pool<Reader> readers_;
    std::unique_ptr<WalCheckpointer> checkpoints_;
    std::unique_ptr<GroupCommit> commits_;  // stopped before the writer's connection closes
};

}  // namespace gloom::server

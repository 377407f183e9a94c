#pragma once
// The store for scale-out: several gloomhop-server processes share one PostgreSQL database. Each report
// is one statement (an upsert that keeps the higher score), so concurrent reports from any number of
// processes keep the best right without a read-then-write race.
//
// Ranks and windows are answered from the boards' order in memory (Leaderboards), as in SqliteStore, and
// a token's player is remembered after its first lookup (TokenCache; the name comes from the boards,
// which the sync keeps current), so a report from a known player is one statement.
// Each process applies its own reports to it at once and reads the other processes' changes every sync
// interval: every changed row carries the id of the transaction that changed it, and each sync reads the
// rows changed since the oldest transaction that was still running at the previous sync, so no commit is
// missed whatever order the commits land in.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "server/store/Leaderboards.h"
#include "server/store/PeriodicTask.h"
#include "server/store/PgConnection.h"
#include "server/store/Pool.h"
#include "server/store/Store.h"
#include "server/store/TokenCache.h"

namespace gloom::server {

class PostgresStore : public Store {
public:
    struct Options {
        std::string url;  // postgresql://... (a password may also come from PGPASSWORD or ~/.pgpass)
        std::size_t connections = 8;
        std::chrono::milliseconds syncInterval{200};
    };

    // Connects, creates the tables when missing and loads the boards; throws StoreError when it cannot.
    explicit PostgresStore(const Options& options);
    ~PostgresStore() override;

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

    // Reads the other processes' changes now (the sync thread does it every interval).
    void sync();

private:
    static std::unique_ptr<PgConnection> connect(const std::string& url);
    static void createTables(PgConnection& connection);
    // Stores `score` as the player's on the board when higher; answers the best and when it was reached.
    static std::pair<std::int64_t, std::int64_t> keepBest(PgConnection& db, PlayerId player, const std::string& board,
                                                          std::int64_t score);
    void syncQuietly();

    Leaderboards boards_;
    TokenCache tokens_{200000};
    Pool<PgConnection> pool_;
    std::unique_ptr<PgConnection> syncConnection_;
    std::mutex syncMutex_;
    std::string watermark_ = "0";  // changes by transactions from this id on are read again
    std::unique_ptr<PeriodicTask> syncTask_;  // stopped first
};

}  // namespace gloom::server

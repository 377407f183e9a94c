#pragma once
// Where gloomhop-server keeps its players, best scores, the score reports waiting for their replays to be
// played, achievement progress and ratings. One interface,
// two stores: SqliteStore (one file, the embedded default) and PostgresStore (several server processes
// sharing one database). Every call is safe from many threads at once and blocks until it is done; a
// write has been committed durably when it returns. A failure of the database throws StoreError.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gloom::server {

using PlayerId = std::int64_t;

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Player {
    PlayerId id = 0;
    std::string name;
    bool operator==(const Player&) const = default;
};

struct ScoreRow {
    std::int64_t rank = 0;  // 1 for the best; equal scores share a rank
    PlayerId player = 0;
    std::string name;
    std::int64_t score = 0;
    bool operator==(const ScoreRow&) const = default;
};

struct BoardView {
    std::vector<ScoreRow> rows;     // best first; equal scores in the order they were reached
    std::optional<ScoreRow> viewer;  // the asking player's own row, when the player has a score
};

struct BestScore {
    std::int64_t best = 0;  // the player's best on the board after the report
    std::int64_t rank = 0;
};

struct AchievementProgress {
    std::string id;
    double progress = 0;  // 0..100
    bool operator==(const AchievementProgress&) const = default;
};

using ReportId = std::int64_t;

enum class ReportStatus { Pending, Verified, Refused };
// "pending", "verified", "refused": as stored and as the API says it.
const char* statusName(ReportStatus status);
ReportStatus statusNamed(const std::string& name);  // anything else reads as pending

// A score reported with the replay of the run that reached it, kept from the report until the replay has
// been played (pending), and after that with what came of it.
struct ScoreReport {
    ReportId id = 0;
    PlayerId player = 0;
    std::string playerName;
    std::string board;
    std::int64_t score = 0;
    ReportStatus status = ReportStatus::Pending;
    std::string reason;  // why it was refused
    bool operator==(const ScoreReport&) const = default;
};

struct AddedReport {
    ScoreReport report;  // the new one, or the one that came with the same run before
    bool added = false;
};

struct Rating {
    std::int64_t time = 0;  // seconds since 1970, UTC
    int stars = 0;
    std::string comment;
    bool operator==(const Rating&) const = default;
};

class Store {
public:
    virtual ~Store() = default;

    // A new player known by the hash of its token (the token itself is never stored).
    virtual Player createPlayer(const std::string& name, const std::string& tokenHash) = 0;
    virtual std::optional<Player> playerByToken(const std::string& tokenHash) = 0;
    virtual void renamePlayer(PlayerId player, const std::string& name) = 0;

    // Keeps the higher of the stored best and `score`, in one step that concurrent reports cannot undo.
    virtual BestScore reportScore(const Player& player, const std::string& board, std::int64_t score) = 0;
    virtual BoardView top(const std::string& board, int count, std::optional<PlayerId> viewer) = 0;
    // `span` rows around the player: the player in the middle, or just below it, moved to stay within the
    // board; the top rows when the player has no score.
    virtual BoardView around(const std::string& board, PlayerId player, int span) = 0;

    // Keeps a pending report with its replay. A run is kept once: a report whose `runHash` (what was
    // played) is already stored, by this player or another, adds nothing and answers the stored one.
    virtual AddedReport addReport(const Player& player, const std::string& board, std::int64_t score,
                                  const std::string& runHash, const std::string& replay) = 0;
    // The replay of a pending report (none once it is settled).
    virtual std::optional<std::string> pendingReplay(ReportId report) = 0;
    virtual std::vector<ScoreReport> pendingReports() = 0;                    // oldest first
    virtual std::vector<ScoreReport> playerReports(PlayerId player, int count) = 0;  // newest first
    // Settles a pending report, once: verified, its score counts as a report of the player (the higher
    // kept) in the same commit; refused, with the reason, and its replay is let go. A report that is no
    // longer pending is left as it is.
    virtual void settleReport(const ScoreReport& report, bool verified, const std::string& reason) = 0;

    // Keeps the higher of the stored progress and `progress`; answers what is stored after it.
    virtual double reportProgress(PlayerId player, const std::string& achievement, double progress) = 0;
    virtual std::vector<AchievementProgress> achievements(PlayerId player) = 0;  // by id

    virtual void addRating(const Rating& rating) = 0;
    virtual std::vector<Rating> ratings() = 0;  // oldest first

    // True when the database answers.
    virtual bool healthy() = 0;
};

}  // namespace gloom::server

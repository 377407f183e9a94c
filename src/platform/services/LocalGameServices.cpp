/*
 * Keeps one player's scores and achievements in SQLite and answers through a queue. The
 * constructor opens the database and setUp() prepares five statements that are reused for the
 * object's whole life. Loads and reports touch the database inside the call and queue only the
 * answer, while signIn() changes the state later, when poll() runs its entry. Reads and writes
 * asked for while signed out never reach the tables, but the snapshots do not look at the sign-in.
 */
#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Log.h"

namespace gloom {

namespace {

// `reached` orders equal scores: the one reached first ranks first.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard TEXT NOT NULL,"
    " player_id TEXT NOT NULL,"
    " player_name TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL,"
    " PRIMARY KEY (leaderboard, player_id)"
    ") WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " progress REAL NOT NULL,"
    " unlocked INTEGER NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kSelectScores =
    "SELECT player_id, player_name, score FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, reached ASC";
constexpr const char* kSelectAllScores =
    "SELECT leaderboard, player_id, player_name, score FROM scores ORDER BY leaderboard, score DESC, reached ASC";
// The assignments all see the row as it was before the update, so their order does not matter.
// With 500 stored, a report of 400 or 500 changes only the name; 700 replaces the score and takes
// a new `reached`, one above the highest in the table, which puts it behind players already at
// 700.
constexpr const char* kUpsertScore =
    "INSERT INTO scores (leaderboard, player_id, player_name, score, reached)"
    " VALUES (?1, ?2, ?3, ?4, (SELECT COALESCE(MAX(reached), 0) + 1 FROM scores))"
    " ON CONFLICT (leaderboard, player_id) DO UPDATE SET"
    " player_name = excluded.player_name,"
    " reached = CASE WHEN excluded.score > scores.score THEN excluded.reached ELSE scores.reached END,"
    " score = MAX(scores.score, excluded.score)";
constexpr const char* kSelectAchievements = "SELECT id, progress, unlocked FROM achievements ORDER BY id";
// MAX with two arguments picks the larger value, so a report of 40 after one of 100 leaves
// progress 100 and the achievement unlocked.
constexpr const char* kUpsertAchievement =
    "INSERT INTO achievements (id, progress, unlocked) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (id) DO UPDATE SET"
    " progress = MAX(achievements.progress, excluded.progress),"
    " unlocked = MAX(achievements.unlocked, excluded.unlocked)";

}  // namespace

LocalGameServices::LocalGameServices(const std::string& path, Log& log, Options options)
    : log_(log), options_(std::move(options)) {
    // Runs in the body because setUp() assigns the statement members, which must be constructed by
    // then.
    OpenedDatabase opened = SqliteDatabase::openOrRecover(path, log, "Game services database",
                                                          [this](SqliteDatabase& db) { return setUp(db); });
    db_ = std::move(opened.db);
    inMemory_ = opened.inMemory;
}

LocalGameServices::~LocalGameServices() = default;

// Creates the tables and prepares all statements on `db`, or reports why it could not. The two
// arrays are paired by position, so a new statement goes at the same place in both.
SqliteSetup LocalGameServices::setUp(SqliteDatabase& db) {
    SqliteStatement* statements[] = {&selectScores_, &selectAllScores_, &upsertScore_, &selectAchievements_,
                                     &upsertAchievement_};
    const char* sql[] = {kSelectScores, kSelectAllScores, kUpsertScore, kSelectAchievements, kUpsertAchievement};
    // Dropped first, so that no statement of an earlier connection is left beside the new ones.
    for (SqliteStatement* s : statements) *s = {};
    int code = db.exec(kSchema);
    if (code != SQLITE_OK) return SqliteSetup::fromCode(code, "cannot create the tables: " + db.errorMessage());
    for (std::size_t i = 0; i < std::size(statements); ++i) {
        *statements[i] = db.prepare(sql[i], code);
        if (!*statements[i]) {
            // All or nothing: one that fails to prepare takes the others with it.
            for (SqliteStatement* s : statements) *s = {};
            return SqliteSetup::fromCode(code, "the tables are not usable: " + db.errorMessage());
        }
    }
    return SqliteSetup::ok();
}

void LocalGameServices::signIn(DoneCallback done) {
    // signedIn_ changes only when poll() runs this, so a load or report made right after signIn()
    // in the same frame still counts as signed out.
    queue([this, done = std::move(done)] {
        signedIn_ = options_.signInSucceeds;
        if (done) done(signedIn_);
    });
}

void LocalGameServices::loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                   ScoresCallback done) {
    // The rows are read now and not at poll(), so a score reported after this call is not in the
    // answer.
    ScoreList list = signedIn_ ? query(leaderboardId, start, rowCount) : ScoreList{};
    if (!list.valid) list.leaderboardId = leaderboardId;
    queue([list = std::move(list), done = std::move(done)] {
        if (done) done(list);
    });
}

ScoreList LocalGameServices::query(const std::string& leaderboardId, LeaderboardStart start, int rowCount) {
    ScoreList list;
    list.leaderboardId = leaderboardId;
    if (!db_) return list;
    std::vector<ScoreEntry> all;
    selectScores_.reset();
    selectScores_.bindText(1, leaderboardId);
    int code;
    while ((code = selectScores_.step()) == SQLITE_ROW) {
        ScoreEntry entry;
        entry.playerId = selectScores_.columnText(0);
        entry.playerName = selectScores_.columnText(1);
        entry.score = selectScores_.columnInt(2);
        entry.isPlayer = entry.playerId == options_.playerId;
        // Equal scores share a rank and the next lower one skips ahead: 900, 700, 700, 500 rank 1,
        // 2, 2, 4.
        entry.rank =
            !all.empty() && all.back().score == entry.score ? all.back().rank : static_cast<int>(all.size()) + 1;
        all.push_back(std::move(entry));
    }
    selectScores_.reset();
    // Anything but SQLITE_DONE means the rows stopped early; the list then stays invalid and the
    // partial rows are dropped.
    if (code != SQLITE_DONE) {
        log_.warning("GameServices: cannot read the leaderboard " + leaderboardId + " (" + db_->errorMessage() + ")");
        return list;
    }
    list.valid = true;

    // Looked up among all entries before the list is cut, so playerScore is set even when the
    // player's row falls outside it.
    const auto player = std::find_if(all.begin(), all.end(), [](const ScoreEntry& e) { return e.isPlayer; });
    if (player != all.end()) list.playerScore = *player;
    const std::size_t count = static_cast<std::size_t>(std::max(rowCount, 0));
    std::size_t first = 0;
    // With no more entries than rows asked for, everything is shown from the top; the size check
    // also keeps the unsigned subtraction below from wrapping.
    if (start == LeaderboardStart::PlayerCentered && player != all.end() && all.size() > count) {
        const std::size_t at = static_cast<std::size_t>(player - all.begin());
        const std::size_t half = count / 2;  // the player in the middle, or just below it
        // With 10 entries and 5 rows, a player at index 4 gives first = 2, one at index 1 gives 0,
        // and one at index 8 gives min(6, 5) = 5, so the last page is still full.
        first = std::min(at >= half ? at - half : 0, all.size() - count);
    }
    const std::size_t last = std::min(all.size(), first + count);
    list.scores.assign(all.begin() + static_cast<std::ptrdiff_t>(first),
                       all.begin() + static_cast<std::ptrdiff_t>(last));
    return list;
}

void LocalGameServices::reportScore(const std::string& leaderboardId, long long score, DoneCallback done) {
    const bool stored = signedIn_ && storeScore(leaderboardId, score);
    queue([stored, done = std::move(done)] {
        if (done) done(stored);
    });
}

bool LocalGameServices::storeScore(const std::string& leaderboardId, long long score) {
    if (!db_) return false;
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    upsertScore_.reset();
    upsertScore_.bindText(1, leaderboardId);
    upsertScore_.bindText(2, options_.playerId);
    upsertScore_.bindText(3, options_.playerName);
    upsertScore_.bindInt(4, score);
    const int code = upsertScore_.step();
    // Ends the statement's run, so that it does not hold the database between calls.
    upsertScore_.reset();
    if (code == SQLITE_DONE) return true;
    log_.warning("GameServices: cannot store a score of " + leaderboardId + " (" + db_->errorMessage() + ")");
    return false;
}

void LocalGameServices::reportProgress(const std::string& achievementId, double progress, DoneCallback done) {
    // Infinity would be clamped to 100 and unlock the achievement, and NaN would pass through the
    // clamp, so both are turned away here and answer false.
    const bool stored = signedIn_ && std::isfinite(progress) && storeProgress(achievementId, progress);
    queue([stored, done = std::move(done)] {
        if (done) done(stored);
    });
}

bool LocalGameServices::storeProgress(const std::string& achievementId, double progress) {
    if (!db_) return false;
    progress = std::clamp(progress, 0.0, 100.0);
    upsertAchievement_.reset();
    upsertAchievement_.bindText(1, achievementId);
    upsertAchievement_.bindDouble(2, progress);
    // Tested after the clamp: 250 is stored as 100 and unlocks, 99.9 does not.
    upsertAchievement_.bindInt(3, progress >= 100.0 ? 1 : 0);
    const int code = upsertAchievement_.step();
    upsertAchievement_.reset();
    if (code == SQLITE_DONE) return true;
    log_.warning("GameServices: cannot store the achievement " + achievementId + " (" + db_->errorMessage() + ")");
    return false;
}

void LocalGameServices::requestScreen(const std::string& screen) {
    if (!signedIn_) {
        log_.info("GameServices: not signed in; the " + screen + " screen is not shown");
        return;
    }
    // Holds one request; a later one replaces it.
    requestedScreen_ = screen;
}

void LocalGameServices::poll() {
    // Answers queued by these callbacks wait for the next frame.
    std::vector<std::function<void()>> due = std::move(queue_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The loop walks
    // the local `due`, which callbacks that queue more answers cannot disturb.
    queue_.clear();
    for (auto& answer : due) answer();
}

std::vector<StoredScore> LocalGameServices::scoresSnapshot() const {
    std::vector<StoredScore> result;
    if (!db_) return result;
    selectAllScores_.reset();
    while (selectAllScores_.step() == SQLITE_ROW) {
        result.push_back({selectAllScores_.columnText(0), selectAllScores_.columnText(1),
                          selectAllScores_.columnText(2), selectAllScores_.columnInt(3)});
    }
    selectAllScores_.reset();
    return result;
}

std::vector<AchievementState> LocalGameServices::achievementsSnapshot() const {
    std::vector<AchievementState> result;
    if (!db_) return result;
    selectAchievements_.reset();
    while (selectAchievements_.step() == SQLITE_ROW) {
        result.push_back({selectAchievements_.columnText(0), selectAchievements_.columnDouble(1),
                          selectAchievements_.columnInt(2) != 0});
    }
    selectAchievements_.reset();
    return result;
}

}  // namespace gloom

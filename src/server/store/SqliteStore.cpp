/*
 * Keeps players, scores, achievements, ratings and reports in one SQLite file, and answers
 * leaderboard queries from the boards in memory. A write goes to GroupCommit as two functions: the
 * first runs the SQL on the writer's connection, the second, where one is given, brings the boards
 * in line after the commit. The functions capture locals by reference and the methods return those
 * locals, so run must not come back before its job is finished. Reads of the file borrow a Reader
 * and reset its statement before giving it back.
 */
#include "server/store/SqliteStore.h"

#include <ctime>

namespace gloom::server {

namespace {

// Runs whenever a writer opens, so each statement skips what already exists; a column changed here
// does not reach the table of an existing file. The unique token_hash ties a token to one player,
// and the unique run_hash is what addReport relies on to recognise a run it has already stored.
// The partial index holds the pending rows alone, so listing them does not go through the settled
// ones.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players ("
    " id INTEGER PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " token_hash TEXT NOT NULL UNIQUE,"
    " created INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT NOT NULL,"
    " player INTEGER NOT NULL REFERENCES players (id),"
    " score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL,"
    " PRIMARY KEY (board, player)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " player INTEGER NOT NULL REFERENCES players (id),"
    " id TEXT NOT NULL,"
    " progress REAL NOT NULL,"
    " PRIMARY KEY (player, id)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS ratings ("
    " id INTEGER PRIMARY KEY,"
    " time INTEGER NOT NULL,"
    " stars INTEGER NOT NULL,"
    " comment TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reports ("
    " id INTEGER PRIMARY KEY,"
    " player INTEGER NOT NULL REFERENCES players (id),"
    " board TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " status TEXT NOT NULL,"
    " reason TEXT NOT NULL DEFAULT '',"
    " run_hash TEXT NOT NULL UNIQUE,"
    " replay TEXT,"
    " created INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS reports_player ON reports (player, id);"
    "CREATE INDEX IF NOT EXISTS reports_pending ON reports (id) WHERE status = 'pending'";

constexpr const char* kInsertPlayer = "INSERT INTO players (name, token_hash, created) VALUES (?1, ?2, ?3)";
constexpr const char* kRenamePlayer = "UPDATE players SET name = ?2 WHERE id = ?1";
// An equal or lower score leaves the row as it was, its reached included, so repeating a score
// does not cost a player the earlier place. With 500 stored, another 500 changes nothing and 501
// replaces both columns.
constexpr const char* kUpsertScore =
    "INSERT INTO scores (board, player, score, reached) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, reached = excluded.reached"
    " WHERE excluded.score > scores.score";
constexpr const char* kSelectScore = "SELECT score, reached FROM scores WHERE board = ?1 AND player = ?2";
// Progress never goes down, and the value kept is returned: 0.4 reported over a stored 0.7 answers
// 0.7.
constexpr const char* kUpsertProgress =
    "INSERT INTO achievements (player, id, progress) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (player, id) DO UPDATE SET progress = max(progress, excluded.progress)"
    " RETURNING progress";
constexpr const char* kInsertRating = "INSERT INTO ratings (time, stars, comment) VALUES (?1, ?2, ?3)";
constexpr const char* kInsertReport =
    "INSERT INTO reports (player, board, score, status, run_hash, replay, created)"
    " VALUES (?1, ?2, ?3, 'pending', ?4, ?5, ?6) ON CONFLICT (run_hash) DO NOTHING";
// reportRow reads these columns by position, so the two must change together. The text stops after
// the join so that reportQuery can append a condition, an order and a limit.
constexpr const char* kReportColumns =
    "SELECT r.id, r.player, p.name, r.board, r.score, r.status, r.reason FROM reports r JOIN players p ON p.id = r.player";
// Answers the player's name as it is now, for the boards.
constexpr const char* kSettleVerified =
    "UPDATE reports SET status = 'verified' WHERE id = ?1 AND status = 'pending'"
    " RETURNING (SELECT name FROM players WHERE players.id = reports.player)";
// Refusing clears the replay, while verifying leaves it in the row. A report that is no longer
// pending matches nothing, so a first decision stands.
constexpr const char* kSettleRefused =
    "UPDATE reports SET status = 'refused', reason = ?2, replay = NULL WHERE id = ?1 AND status = 'pending'";
constexpr const char* kPendingReplay = "SELECT replay FROM reports WHERE id = ?1 AND status = 'pending'";
constexpr const char* kPlayerByToken = "SELECT id, name FROM players WHERE token_hash = ?1";
constexpr const char* kAchievements = "SELECT id, progress FROM achievements WHERE player = ?1 ORDER BY id";
constexpr const char* kRatings = "SELECT time, stars, comment FROM ratings ORDER BY id";
constexpr const char* kAllScores =
    "SELECT s.board, s.player, p.name, s.score, s.reached FROM scores s JOIN players p ON p.id = s.player";
constexpr const char* kLastReached = "SELECT coalesce(max(reached), 0) FROM scores";

std::string reportQuery(const char* where) { return std::string(kReportColumns) + " " + where; }

ScoreReport reportRow(SqliteStatement& row) {
    return {row.columnInt(0), row.columnInt(1), row.columnText(2), row.columnText(3), row.columnInt(4),
            statusNamed(row.columnText(5)), row.columnText(6)};
}

// Every row the statement gives as a report; throws with the connection's reason on failure.
std::vector<ScoreReport> reportRows(SqliteStatement& select, SqliteConnection& db) {
    std::vector<ScoreReport> reports;
    int code;
    while ((code = select.step()) == SQLITE_ROW) reports.push_back(reportRow(select));
    // Resetting before the check leaves the statement ready for its next use on failure too, and
    // ends the read it holds open.
    select.reset();
    if (code != SQLITE_DONE) throw StoreError("SQLite: " + db.errorMessage());
    return reports;
}

// Steps a statement that returns no rows; throws with the connection's reason on failure.
void runOnce(SqliteStatement& statement, SqliteConnection& db) {
    const int code = statement.step();
    // Copied before the reset, which works on the same connection and may change its message.
    const std::string reason = code == SQLITE_DONE ? std::string() : db.errorMessage();
    statement.reset();
    if (code != SQLITE_DONE) throw StoreError("SQLite: " + reason);
}

// A code of SQLITE_ROW counts as a failure here as well, so callers either step to the end or rule
// that code out first.
void failUnlessDone(int code, SqliteConnection& db) {
    if (code != SQLITE_DONE) throw StoreError("SQLite: " + db.errorMessage());
}

}  // namespace

// The schema has to run before the statements are prepared, because SQLite refuses to prepare one
// that names a missing table.
std::unique_ptr<SqliteStore::Writer> SqliteStore::openWriter(const std::string& path) {
    SqliteConnection db = SqliteConnection::open(path);
    db.exec(kSchema);
    db.exec("PRAGMA wal_autocheckpoint = 0");  // the WalCheckpointer's work
    // The ten empty braces stand for the ten statements, which are prepared below once db sits in
    // its final place. A statement added to Writer needs its own pair here.
    auto writer = std::make_unique<Writer>(Writer{std::move(db), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
    writer->insertPlayer = writer->db.prepare(kInsertPlayer);
    writer->renamePlayer = writer->db.prepare(kRenamePlayer);
    writer->upsertScore = writer->db.prepare(kUpsertScore);
    writer->selectScore = writer->db.prepare(kSelectScore);
    writer->upsertProgress = writer->db.prepare(kUpsertProgress);
    writer->insertRating = writer->db.prepare(kInsertRating);
    writer->insertReport = writer->db.prepare(kInsertReport);
    writer->reportByHash = writer->db.prepare(reportQuery("WHERE r.run_hash = ?1").c_str());
    writer->settleVerified = writer->db.prepare(kSettleVerified);
    writer->settleRefused = writer->db.prepare(kSettleRefused);
    // Carries the numbering on from the last run: with 41 as the highest stored value the next is
    // 42, and an empty table gives 0 and so 1. Starting again at 1 would rank new scores ahead of
    // older equal ones.
    SqliteStatement last = writer->db.prepare(kLastReached);
    if (last.step() == SQLITE_ROW) writer->nextReached = last.columnInt(0) + 1;
    return writer;
}

// Does not create the tables, so it works only after openWriter has run on the same path.
std::unique_ptr<SqliteStore::Reader> SqliteStore::openReader(const std::string& path) {
    auto reader = std::make_unique<Reader>(Reader{SqliteConnection::open(path), {}, {}, {}, {}, {}, {}, {}});
    reader->playerByToken = reader->db.prepare(kPlayerByToken);
    reader->pendingReplay = reader->db.prepare(kPendingReplay);
    reader->pendingReports = reader->db.prepare(reportQuery("WHERE r.status = 'pending' ORDER BY r.id").c_str());
    // Highest id first, so the limit keeps the player's latest reports; the pending list above
    // runs the other way, oldest first.
    reader->playerReports = reader->db.prepare(reportQuery("WHERE r.player = ?1 ORDER BY r.id DESC LIMIT ?2").c_str());
    reader->achievements = reader->db.prepare(kAchievements);
    reader->ratings = reader->db.prepare(kRatings);
    reader->ping = reader->db.prepare("SELECT 1");
    return reader;
}

// lock_ is declared before writer_ and so is taken before the file is opened or its schema
// touched. The boards are loaded before GroupCommit exists, while this thread is still the only
// one using the writer's connection.
SqliteStore::SqliteStore(const Options& options)
    : lock_(options.serving ? std::make_unique<FileLock>(options.path + ".lock", options.path) : nullptr),
      writer_(openWriter(options.path)) {
    // Zero readers in the options still opens one, since the read methods have no other connection
    // to use.
    for (std::size_t i = 0; i < std::max<std::size_t>(options.readers, 1); ++i) readers_.add(openReader(options.path));
    loadBoards();
    // openWriter turned SQLite's automatic checkpoints off, so without this the log would keep
    // growing while the store is open.
    checkpoints_ = std::make_unique<WalCheckpointer>(options.path, std::chrono::milliseconds(500));
    commits_ = std::make_unique<GroupCommit>(writer_->db, options.maxBatch);
}

// Members are destroyed in reverse order of declaration: commits_ goes first, while the connection
// and the boards its jobs use still exist, and lock_ goes last, once the connections have been let
// go.
SqliteStore::~SqliteStore() = default;

// The query sets no order and needs none, as each row brings its reached value to settle ties.
void SqliteStore::loadBoards() {
    SqliteStatement all = writer_->db.prepare(kAllScores);
    int code;
    while ((code = all.step()) == SQLITE_ROW)
        boards_.put(all.columnText(0), all.columnInt(1), all.columnText(2), all.columnInt(3), all.columnInt(4));
    failUnlessDone(code, writer_->db);
}

Player SqliteStore::createPlayer(const std::string& name, const std::string& tokenHash) {
    // The id stays 0 until the job below has inserted the row. A token hash that is already stored
    // breaks the UNIQUE rule and makes runOnce throw.
    Player player{0, name};
    commits_->run({[&] {
                       SqliteStatement& insert = writer_->insertPlayer;
                       insert.bindText(1, name);
                       insert.bindText(2, tokenHash);
                       insert.bindInt(3, static_cast<std::int64_t>(std::time(nullptr)));
                       runOnce(insert, writer_->db);
                       // Read inside the job, before another insert on this connection can replace
                       // it.
                       player.id = sqlite3_last_insert_rowid(writer_->db.handle());
                   },
                   {}});
    return player;
}

std::optional<Player> SqliteStore::playerByToken(const std::string& tokenHash) {
    auto reader = readers_.take();
    SqliteStatement& select = reader->playerByToken;
    select.bindText(1, tokenHash);
    // Stays empty for an unknown token, which is an ordinary answer here; only an error code
    // throws. One step is enough because token_hash is unique.
    std::optional<Player> player;
    const int code = select.step();
    if (code == SQLITE_ROW) player = Player{select.columnInt(0), select.columnText(1)};
    select.reset();
    if (code != SQLITE_ROW) failUnlessDone(code, reader->db);
    return player;
}

// The boards hold names of their own, so they are renamed too, once the new name is committed. An
// unknown id updates no row and raises no error.
void SqliteStore::renamePlayer(PlayerId player, const std::string& name) {
    commits_->run({[&] {
                       SqliteStatement& rename = writer_->renamePlayer;
                       rename.bindInt(1, player);
                       rename.bindText(2, name);
                       runOnce(rename, writer_->db);
                   },
                   [&] { boards_.rename(player, name); }});
}

// Writes and then reads back, because the upsert does not tell which score won. With 900 stored as
// reached 12, reporting 700 answers {900, 12}; reporting 950 while nextReached is 30 answers {950,
// 30}.
std::pair<std::int64_t, std::int64_t> SqliteStore::keepBest(PlayerId player, const std::string& board,
                                                           std::int64_t score) {
    Writer& w = *writer_;
    w.upsertScore.bindText(1, board);
    w.upsertScore.bindInt(2, player);
    w.upsertScore.bindInt(3, score);
    // The counter moves on even when the score is not kept. The gaps do no harm, as only the order
    // of the numbers counts.
    w.upsertScore.bindInt(4, w.nextReached++);
    runOnce(w.upsertScore, w.db);
    w.selectScore.bindText(1, board);
    w.selectScore.bindInt(2, player);
    const int code = w.selectScore.step();
    std::pair<std::int64_t, std::int64_t> best{score, 0};
    if (code == SQLITE_ROW) best = {w.selectScore.columnInt(0), w.selectScore.columnInt(1)};
    w.selectScore.reset();
    if (code != SQLITE_ROW) throw StoreError("SQLite: the score just stored is missing");
    return best;
}

BestScore SqliteStore::reportScore(const Player& player, const std::string& board, std::int64_t score) {
    std::pair<std::int64_t, std::int64_t> best{score, 0};
    // The boards are given the best score rather than the reported one, so a lower report cannot
    // pull the player down.
    commits_->run({[&] { best = keepBest(player.id, board, score); },
                   [&] { boards_.put(board, player.id, player.name, best.first, best.second); }});
    // Looked up after the job, so the rank takes this score into account, and perhaps others that
    // arrived meanwhile. A player missing from the board gets rank 0.
    const std::optional<ScoreRow> row = boards_.row(board, player.id);
    return {best.first, row ? row->rank : 0};
}

// Stores a run once and answers the row held under its hash. A run sent again brings back the
// first report with its original player, score and current status, which may already be verified
// or refused, and added is false.
AddedReport SqliteStore::addReport(const Player& player, const std::string& board, std::int64_t score,
                                   const std::string& runHash, const std::string& replay) {
    AddedReport added;
    commits_->run({[&] {
                       Writer& w = *writer_;
                       w.insertReport.bindInt(1, player.id);
                       w.insertReport.bindText(2, board);
                       w.insertReport.bindInt(3, score);
                       w.insertReport.bindText(4, runHash);
                       w.insertReport.bindText(5, replay);
                       w.insertReport.bindInt(6, static_cast<std::int64_t>(std::time(nullptr)));
                       runOnce(w.insertReport, w.db);
                       // The insert changes one row, or none when the hash was already there. The
                       // count belongs to the latest write on the connection, so it is read before
                       // anything else is written.
                       added.added = sqlite3_changes(w.db.handle()) == 1;
                       w.reportByHash.bindText(1, runHash);
                       const std::vector<ScoreReport> rows = reportRows(w.reportByHash, w.db);
                       if (rows.empty()) throw StoreError("SQLite: the report just stored is missing");
                       added.report = rows.front();
                   },
                   {}});
    return added;
}

std::optional<std::string> SqliteStore::pendingReplay(ReportId report) {
    auto reader = readers_.take();
    SqliteStatement& select = reader->pendingReplay;
    select.bindInt(1, report);
    // Stays empty when the id is unknown or the report has been settled, even if a verified row
    // still holds its replay.
    std::optional<std::string> replay;
    const int code = select.step();
    if (code == SQLITE_ROW) replay = select.columnText(0);
    select.reset();
    if (code != SQLITE_ROW) failUnlessDone(code, reader->db);
    return replay;
}

std::vector<ScoreReport> SqliteStore::pendingReports() {
    auto reader = readers_.take();
    return reportRows(reader->pendingReports, reader->db);
}

std::vector<ScoreReport> SqliteStore::playerReports(PlayerId player, int count) {
    auto reader = readers_.take();
    reader->playerReports.bindInt(1, player);
    // SQLite takes a negative limit as no limit, and 0 gives an empty list.
    reader->playerReports.bindInt(2, count);
    return reportRows(reader->playerReports, reader->db);
}

// Marks the report and counts a verified score in one job, so neither is stored without the other.
// Nothing reaches the boards unless the job has set counted.
void SqliteStore::settleReport(const ScoreReport& report, bool verified, const std::string& reason) {
    std::optional<std::string> counted;  // the player's name, once the score counts
    std::pair<std::int64_t, std::int64_t> best{report.score, 0};
    commits_->run({[&] {
                       Writer& w = *writer_;
                       if (!verified) {
                           w.settleRefused.bindInt(1, report.id);
                           w.settleRefused.bindText(2, reason);
                           runOnce(w.settleRefused, w.db);
                           // Leaves counted empty, so the second function does nothing for a
                           // refused report.
                           return;
                       }
                       SqliteStatement& settle = w.settleVerified;
                       settle.bindInt(1, report.id);
                       int code = settle.step();
                       // A row comes back only if this call moved the report out of pending.
                       // Settling it a second time gives no row, so its score is not counted
                       // again.
                       if (code == SQLITE_ROW) counted = settle.columnText(0);
                       while (code == SQLITE_ROW) code = settle.step();
                       settle.reset();
                       failUnlessDone(code, w.db);
                       // The player, board and score are those the caller passed, not read again
                       // from the table, so they must match the stored report.
                       if (counted) best = keepBest(report.player, report.board, report.score);
                   },
                   [&] {
                       // Uses the name the update just returned, since the one in report may
                       // predate a rename.
                       if (counted) boards_.put(report.board, report.player, *counted, best.first, best.second);
                   }});
}

BoardView SqliteStore::top(const std::string& board, int count, std::optional<PlayerId> viewer) {
    return boards_.top(board, count, viewer);
}

BoardView SqliteStore::around(const std::string& board, PlayerId player, int span) {
    return boards_.around(board, player, span);
}

double SqliteStore::reportProgress(PlayerId player, const std::string& achievement, double progress) {
    double stored = progress;
    commits_->run({[&] {
                       SqliteStatement& upsert = writer_->upsertProgress;
                       upsert.bindInt(1, player);
                       upsert.bindText(2, achievement);
                       upsert.bindDouble(3, progress);
                       // The upsert answers one row whether it inserted or updated, so this first
                       // code alone decides success.
                       const int code = upsert.step();
                       if (code == SQLITE_ROW) stored = upsert.columnDouble(0);
                       // Steps past the returned row so that the statement runs to its end before
                       // it is reset.
                       while (upsert.step() == SQLITE_ROW) {
                       }
                       upsert.reset();
                       if (code != SQLITE_ROW) throw StoreError("SQLite: " + writer_->db.errorMessage());
                   },
                   {}});
    return stored;
}

std::vector<AchievementProgress> SqliteStore::achievements(PlayerId player) {
    auto reader = readers_.take();
    SqliteStatement& select = reader->achievements;
    select.bindInt(1, player);
    // A player without achievements gets an empty list, not an error; the rows come sorted by
    // achievement id.
    std::vector<AchievementProgress> result;
    int code;
    while ((code = select.step()) == SQLITE_ROW) result.push_back({select.columnText(0), select.columnDouble(1)});
    select.reset();
    failUnlessDone(code, reader->db);
    return result;
}

void SqliteStore::addRating(const Rating& rating) {
    commits_->run({[&] {
                       SqliteStatement& insert = writer_->insertRating;
                       insert.bindInt(1, rating.time);
                       insert.bindInt(2, rating.stars);
                       insert.bindText(3, rating.comment);
                       runOnce(insert, writer_->db);
                   },
                   {}});
}

std::vector<Rating> SqliteStore::ratings() {
    auto reader = readers_.take();
    SqliteStatement& select = reader->ratings;
    std::vector<Rating> result;
    int code;
    // Columns are taken by position from kRatings, in the order the ratings were added. SQLite
    // integers have 64 bits, so stars is narrowed to int.
    while ((code = select.step()) == SQLITE_ROW)
        result.push_back({select.columnInt(0), static_cast<int>(select.columnInt(1)), select.columnText(2)});
    select.reset();
    failUnlessDone(code, reader->db);
    return result;
}

// Answers false instead of throwing when the step fails. The query touches no table, so it tells
// that a reader's connection responds and nothing about the writer.
bool SqliteStore::healthy() {
    auto reader = readers_.take();
    const int code = reader->ping.step();
    reader->ping.reset();
    return code == SQLITE_ROW;
}

}  // namespace gloom::server

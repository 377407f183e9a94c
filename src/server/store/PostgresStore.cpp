#include "server/store/PostgresStore.h"

#include <cstdio>
#include <ctime>

namespace gloom::server {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players ("
    " id BIGSERIAL PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " token_hash TEXT NOT NULL UNIQUE,"
    " created BIGINT NOT NULL,"
    " changed xid8 NOT NULL DEFAULT pg_current_xact_id());"
    "CREATE INDEX IF NOT EXISTS players_changed ON players (changed);"
    "CREATE SEQUENCE IF NOT EXISTS score_order;"
    "CREATE TABLE IF NOT EXISTS scores ("
    " board TEXT NOT NULL,"
    " player BIGINT NOT NULL REFERENCES players (id),"
    " score BIGINT NOT NULL,"
    " reached BIGINT NOT NULL,"
    " changed xid8 NOT NULL DEFAULT pg_current_xact_id(),"
    " PRIMARY KEY (board, player));"
    "CREATE INDEX IF NOT EXISTS scores_changed ON scores (changed);"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " player BIGINT NOT NULL REFERENCES players (id),"
    " id TEXT NOT NULL,"
    " progress DOUBLE PRECISION NOT NULL,"
    " PRIMARY KEY (player, id));"
    "CREATE TABLE IF NOT EXISTS ratings ("
    " id BIGSERIAL PRIMARY KEY,"
    " time BIGINT NOT NULL,"
    " stars INTEGER NOT NULL,"
    " comment TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS reports ("
    " id BIGSERIAL PRIMARY KEY,"
    " player BIGINT NOT NULL REFERENCES players (id),"
    " board TEXT NOT NULL,"
    " score BIGINT NOT NULL,"
    " status TEXT NOT NULL,"
    " reason TEXT NOT NULL DEFAULT '',"
    " run_hash TEXT NOT NULL UNIQUE,"
    " replay TEXT,"
    " created BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS reports_player ON reports (player, id);"
    "CREATE INDEX IF NOT EXISTS reports_pending ON reports (id) WHERE status = 'pending';";

// Two processes starting together must not both create the tables: the first holds this lock.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7214530412)";

// Keeps the higher score in one statement; answers the stored best whether or not this report beat it.
constexpr const char* kUpsertScore =
    "WITH up AS ("
    " INSERT INTO scores AS s (board, player, score, reached) VALUES ($1, $2, $3, nextval('score_order'))"
    " ON CONFLICT (board, player) DO UPDATE"
    " SET score = excluded.score, reached = excluded.reached, changed = pg_current_xact_id()"
    " WHERE excluded.score > s.score"
    " RETURNING s.score, s.reached)"
    " SELECT score, reached FROM up"
    " UNION ALL"
    " SELECT score, reached FROM scores WHERE board = $1 AND player = $2 AND NOT EXISTS (SELECT 1 FROM up)";
constexpr const char* kSelectScore = "SELECT score, reached FROM scores WHERE board = $1 AND player = $2";

const std::pair<const char*, const char*> kStatements[] = {
    {"insert_report",
     "INSERT INTO reports (player, board, score, status, run_hash, replay, created)"
     " VALUES ($1, $2, $3, 'pending', $4, $5, $6) ON CONFLICT (run_hash) DO NOTHING RETURNING id"},
    {"report_by_hash",
     "SELECT r.id, r.player, p.name, r.board, r.score, r.status, r.reason FROM reports r JOIN players p ON p.id = r.player"
     " WHERE r.run_hash = $1"},
    {"pending_reports",
     "SELECT r.id, r.player, p.name, r.board, r.score, r.status, r.reason FROM reports r JOIN players p ON p.id = r.player"
     " WHERE r.status = 'pending' ORDER BY r.id"},
    {"player_reports",
     "SELECT r.id, r.player, p.name, r.board, r.score, r.status, r.reason FROM reports r JOIN players p ON p.id = r.player"
     " WHERE r.player = $1 ORDER BY r.id DESC LIMIT $2"},
    {"pending_replay", "SELECT replay FROM reports WHERE id = $1 AND status = 'pending'"},
    // Answers the player's name as it is now, for the boards.
    {"settle_verified",
     "UPDATE reports SET status = 'verified' WHERE id = $1 AND status = 'pending'"
     " RETURNING (SELECT name FROM players WHERE players.id = reports.player)"},
    {"settle_refused", "UPDATE reports SET status = 'refused', reason = $2, replay = NULL WHERE id = $1 AND status = 'pending'"},
    {"insert_player", "INSERT INTO players (name, token_hash, created) VALUES ($1, $2, $3) RETURNING id"},
    {"player_by_token", "SELECT id, name FROM players WHERE token_hash = $1"},
    {"rename_player", "UPDATE players SET name = $2, changed = pg_current_xact_id() WHERE id = $1"},
    {"upsert_score", kUpsertScore},
    {"select_score", kSelectScore},
    {"upsert_progress",
     "INSERT INTO achievements AS a (player, id, progress) VALUES ($1, $2, $3)"
     " ON CONFLICT (player, id) DO UPDATE SET progress = greatest(a.progress, excluded.progress)"
     " RETURNING progress"},
    {"achievements", "SELECT id, progress FROM achievements WHERE player = $1 ORDER BY id"},
    {"insert_rating", "INSERT INTO ratings (time, stars, comment) VALUES ($1, $2, $3)"},
    {"ratings", "SELECT time, stars, comment FROM ratings ORDER BY id"},
    {"ping", "SELECT 1"},
};

const std::pair<const char*, const char*> kSyncStatements[] = {
    {"sync_watermark", "SELECT pg_snapshot_xmin(pg_current_snapshot())"},
    {"sync_scores",
     "SELECT s.board, s.player, p.name, s.score, s.reached FROM scores s JOIN players p ON p.id = s.player"
     " WHERE s.changed >= $1::xid8"},
    {"sync_names", "SELECT id, name FROM players WHERE changed >= $1::xid8"},
};

std::vector<ScoreReport> reportRows(const PgResult& result) {
    std::vector<ScoreReport> reports;
    for (int r = 0; r < result.rows(); ++r)
        reports.push_back({result.integer(r, 0), result.integer(r, 1), result.text(r, 2), result.text(r, 3),
                           result.integer(r, 4), statusNamed(result.text(r, 5)), result.text(r, 6)});
    return reports;
}

std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

}  // namespace

std::unique_ptr<PgConnection> PostgresStore::connect(const std::string& url) {
    auto connection = std::make_unique<PgConnection>(url);
    for (const auto& [name, sql] : kStatements) connection->prepare(name, sql);
    return connection;
}

void PostgresStore::createTables(PgConnection& connection) {
    connection.exec("BEGIN");
    try {
        connection.exec(kSchemaLock);
        connection.exec(kSchema);
        connection.exec("COMMIT");
    } catch (const StoreError&) {
        try {
            connection.exec("ROLLBACK");
        } catch (const StoreError&) {
        }
        throw;
    }
}

PostgresStore::PostgresStore(const Options& options) {
    syncConnection_ = std::make_unique<PgConnection>(options.url);
    createTables(*syncConnection_);
    for (const auto& [name, sql] : kSyncStatements) syncConnection_->prepare(name, sql);
    for (std::size_t i = 0; i < std::max<std::size_t>(options.connections, 1); ++i) pool_.add(connect(options.url));
    sync();
    syncTask_ = std::make_unique<PeriodicTask>(options.syncInterval, [this] { syncQuietly(); });
}

PostgresStore::~PostgresStore() { syncTask_.reset(); }

void PostgresStore::syncQuietly() {
    try {
        sync();
    } catch (const StoreError&) {
        // The database is away; the next interval tries again.
    }
}

void PostgresStore::sync() {
    std::lock_guard lock(syncMutex_);
    PgConnection& db = *syncConnection_;
    db.exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    try {
        const std::string next = db.run("sync_watermark").text(0, 0);
        const PgResult scores = db.run("sync_scores", {watermark_});
        const PgResult names = db.run("sync_names", {watermark_});
        db.exec("COMMIT");
        for (int r = 0; r < scores.rows(); ++r)
            boards_.put(scores.text(r, 0), scores.integer(r, 1), scores.text(r, 2), scores.integer(r, 3),
                        scores.integer(r, 4));
        for (int r = 0; r < names.rows(); ++r) boards_.rename(names.integer(r, 0), names.text(r, 1));
        watermark_ = next;
    } catch (const StoreError&) {
        try {
            db.exec("ROLLBACK");
        } catch (const StoreError&) {
        }
        throw;
    }
}

Player PostgresStore::createPlayer(const std::string& name, const std::string& tokenHash) {
    auto db = pool_.take();
    const PgResult result =
        db->run("insert_player", {name, tokenHash, std::to_string(static_cast<long long>(std::time(nullptr)))});
    return {result.integer(0, 0), name};
}

std::optional<Player> PostgresStore::playerByToken(const std::string& tokenHash) {
    if (const std::optional<PlayerId> known = tokens_.find(tokenHash)) {
        if (std::optional<std::string> name = boards_.name(*known)) return Player{*known, std::move(*name)};
    }
    auto db = pool_.take();
    const PgResult result = db->run("player_by_token", {tokenHash});
    if (result.rows() == 0) return std::nullopt;
    const Player player{result.integer(0, 0), result.text(0, 1)};
    tokens_.remember(tokenHash, player.id);
    return player;
}

void PostgresStore::renamePlayer(PlayerId player, const std::string& name) {
    auto db = pool_.take();
    db->run("rename_player", {std::to_string(player), name});
    boards_.rename(player, name);
}

std::pair<std::int64_t, std::int64_t> PostgresStore::keepBest(PgConnection& db, PlayerId player,
                                                             const std::string& board, std::int64_t score) {
    const std::vector<std::string> parameters{board, std::to_string(player), std::to_string(score)};
    PgResult result = db.run("upsert_score", parameters);
    // A row that a concurrent report inserted after this statement began is not in its snapshot.
    if (result.rows() == 0) result = db.run("select_score", {board, std::to_string(player)});
    if (result.rows() == 0) throw StoreError("PostgreSQL: the score just stored is missing");
    return {result.integer(0, 0), result.integer(0, 1)};
}

BestScore PostgresStore::reportScore(const Player& player, const std::string& board, std::int64_t score) {
    std::pair<std::int64_t, std::int64_t> best;
    {
        auto db = pool_.take();
        best = keepBest(*db, player.id, board, score);
    }
    boards_.put(board, player.id, player.name, best.first, best.second);
    const std::optional<ScoreRow> row = boards_.row(board, player.id);
    return {best.first, row ? row->rank : 0};
}

AddedReport PostgresStore::addReport(const Player& player, const std::string& board, std::int64_t score,
                                     const std::string& runHash, const std::string& replay) {
    auto db = pool_.take();
    const PgResult inserted =
        db->run("insert_report", {std::to_string(player.id), board, std::to_string(score), runHash, replay,
                                  std::to_string(static_cast<long long>(std::time(nullptr)))});
    const std::vector<ScoreReport> rows = reportRows(db->run("report_by_hash", {runHash}));
    if (rows.empty()) throw StoreError("PostgreSQL: the report just stored is missing");
    return {rows.front(), inserted.rows() == 1};
}

std::optional<std::string> PostgresStore::pendingReplay(ReportId report) {
    auto db = pool_.take();
    const PgResult result = db->run("pending_replay", {std::to_string(report)});
    if (result.rows() == 0) return std::nullopt;
    return result.text(0, 0);
}

std::vector<ScoreReport> PostgresStore::pendingReports() {
    auto db = pool_.take();
    return reportRows(db->run("pending_reports"));
}

std::vector<ScoreReport> PostgresStore::playerReports(PlayerId player, int count) {
    auto db = pool_.take();
    return reportRows(db->run("player_reports", {std::to_string(player), std::to_string(count)}));
}

void PostgresStore::settleReport(const ScoreReport& report, bool verified, const std::string& reason) {
    auto db = pool_.take();
    if (!verified) {
        db->run("settle_refused", {std::to_string(report.id), reason});
        return;
    }
    std::pair<std::int64_t, std::int64_t> best;
    std::string name;
    db->exec("BEGIN");
    try {
        const PgResult settled = db->run("settle_verified", {std::to_string(report.id)});
        if (settled.rows() == 0) {
            db->exec("COMMIT");
            return;  // settled before (another process played it too)
        }
        name = settled.text(0, 0);
        best = keepBest(*db, report.player, report.board, report.score);
        db->exec("COMMIT");
    } catch (const StoreError&) {
        try {
            db->exec("ROLLBACK");
        } catch (const StoreError&) {
        }
        throw;
    }
    boards_.put(report.board, report.player, name, best.first, best.second);
}

BoardView PostgresStore::top(const std::string& board, int count, std::optional<PlayerId> viewer) {
    return boards_.top(board, count, viewer);
}

BoardView PostgresStore::around(const std::string& board, PlayerId player, int span) {
    return boards_.around(board, player, span);
}

double PostgresStore::reportProgress(PlayerId player, const std::string& achievement, double progress) {
    auto db = pool_.take();
    return db->run("upsert_progress", {std::to_string(player), achievement, decimal(progress)}).real(0, 0);
}

std::vector<AchievementProgress> PostgresStore::achievements(PlayerId player) {
    auto db = pool_.take();
    const PgResult result = db->run("achievements", {std::to_string(player)});
    std::vector<AchievementProgress> list;
    for (int r = 0; r < result.rows(); ++r) list.push_back({result.text(r, 0), result.real(r, 1)});
    return list;
}

void PostgresStore::addRating(const Rating& rating) {
    auto db = pool_.take();
    db->run("insert_rating", {std::to_string(rating.time), std::to_string(rating.stars), rating.comment});
}

std::vector<Rating> PostgresStore::ratings() {
    auto db = pool_.take();
    const PgResult result = db->run("ratings");
    std::vector<Rating> list;
    for (int r = 0; r < result.rows(); ++r)
        list.push_back({result.integer(r, 0), static_cast<int>(result.integer(r, 1)), result.text(r, 2)});
    return list;
}

bool PostgresStore::healthy() {
    try {
        auto db = pool_.take();
        return db->run("ping").rows() == 1;
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace gloom::server

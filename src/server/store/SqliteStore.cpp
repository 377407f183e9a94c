#include "server/store/SqliteStore.h"

#include <ctime>

namespace gloom::server {

namespace {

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
    " comment TEXT NOT NULL)";

constexpr const char* kInsertPlayer = "INSERT INTO players (name, token_hash, created) VALUES (?1, ?2, ?3)";
constexpr const char* kRenamePlayer = "UPDATE players SET name = ?2 WHERE id = ?1";
constexpr const char* kUpsertScore =
    "INSERT INTO scores (board, player, score, reached) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, reached = excluded.reached"
    " WHERE excluded.score > scores.score";
constexpr const char* kSelectScore = "SELECT score, reached FROM scores WHERE board = ?1 AND player = ?2";
constexpr const char* kUpsertProgress =
    "INSERT INTO achievements (player, id, progress) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (player, id) DO UPDATE SET progress = max(progress, excluded.progress)"
    " RETURNING progress";
constexpr const char* kInsertRating = "INSERT INTO ratings (time, stars, comment) VALUES (?1, ?2, ?3)";
constexpr const char* kPlayerByToken = "SELECT id, name FROM players WHERE token_hash = ?1";
constexpr const char* kAchievements = "SELECT id, progress FROM achievements WHERE player = ?1 ORDER BY id";
constexpr const char* kRatings = "SELECT time, stars, comment FROM ratings ORDER BY id";
constexpr const char* kAllScores =
    "SELECT s.board, s.player, p.name, s.score, s.reached FROM scores s JOIN players p ON p.id = s.player";
constexpr const char* kLastReached = "SELECT coalesce(max(reached), 0) FROM scores";

// Steps a statement that returns no rows; throws with the connection's reason on failure.
void runOnce(SqliteStatement& statement, SqliteConnection& db) {
    const int code = statement.step();
    const std::string reason = code == SQLITE_DONE ? std::string() : db.errorMessage();
    statement.reset();
    if (code != SQLITE_DONE) throw StoreError("SQLite: " + reason);
}

void failUnlessDone(int code, SqliteConnection& db) {
    if (code != SQLITE_DONE) throw StoreError("SQLite: " + db.errorMessage());
}

}  // namespace

std::unique_ptr<SqliteStore::Writer> SqliteStore::openWriter(const std::string& path) {
    SqliteConnection db = SqliteConnection::open(path);
    db.exec(kSchema);
    db.exec("PRAGMA wal_autocheckpoint = 0");  // the WalCheckpointer's work
    auto writer = std::make_unique<Writer>(Writer{std::move(db), {}, {}, {}, {}, {}, {}});
    writer->insertPlayer = writer->db.prepare(kInsertPlayer);
    writer->renamePlayer = writer->db.prepare(kRenamePlayer);
    writer->upsertScore = writer->db.prepare(kUpsertScore);
    writer->selectScore = writer->db.prepare(kSelectScore);
    writer->upsertProgress = writer->db.prepare(kUpsertProgress);
    writer->insertRating = writer->db.prepare(kInsertRating);
    SqliteStatement last = writer->db.prepare(kLastReached);
    if (last.step() == SQLITE_ROW) writer->nextReached = last.columnInt(0) + 1;
    return writer;
}

std::unique_ptr<SqliteStore::Reader> SqliteStore::openReader(const std::string& path) {
    auto reader = std::make_unique<Reader>(Reader{SqliteConnection::open(path), {}, {}, {}, {}});
    reader->playerByToken = reader->db.prepare(kPlayerByToken);
    reader->achievements = reader->db.prepare(kAchievements);
    reader->ratings = reader->db.prepare(kRatings);
    reader->ping = reader->db.prepare("SELECT 1");
    return reader;
}

SqliteStore::SqliteStore(const Options& options)
    : lock_(options.serving ? std::make_unique<FileLock>(options.path + ".lock", options.path) : nullptr),
      writer_(openWriter(options.path)) {
    for (std::size_t i = 0; i < std::max<std::size_t>(options.readers, 1); ++i) readers_.add(openReader(options.path));
    loadBoards();
    checkpoints_ = std::make_unique<WalCheckpointer>(options.path, std::chrono::milliseconds(500));
    commits_ = std::make_unique<GroupCommit>(writer_->db, options.maxBatch);
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::loadBoards() {
    SqliteStatement all = writer_->db.prepare(kAllScores);
    int code;
    while ((code = all.step()) == SQLITE_ROW)
        boards_.put(all.columnText(0), all.columnInt(1), all.columnText(2), all.columnInt(3), all.columnInt(4));
    failUnlessDone(code, writer_->db);
}

Player SqliteStore::createPlayer(const std::string& name, const std::string& tokenHash) {
    Player player{0, name};
    commits_->run({[&] {
                       SqliteStatement& insert = writer_->insertPlayer;
                       insert.bindText(1, name);
                       insert.bindText(2, tokenHash);
                       insert.bindInt(3, static_cast<std::int64_t>(std::time(nullptr)));
                       runOnce(insert, writer_->db);
                       player.id = sqlite3_last_insert_rowid(writer_->db.handle());
                   },
                   {}});
    return player;
}

std::optional<Player> SqliteStore::playerByToken(const std::string& tokenHash) {
    auto reader = readers_.take();
    SqliteStatement& select = reader->playerByToken;
    select.bindText(1, tokenHash);
    std::optional<Player> player;
    const int code = select.step();
    if (code == SQLITE_ROW) player = Player{select.columnInt(0), select.columnText(1)};
    select.reset();
    if (code != SQLITE_ROW) failUnlessDone(code, reader->db);
    return player;
}

void SqliteStore::renamePlayer(PlayerId player, const std::string& name) {
    commits_->run({[&] {
                       SqliteStatement& rename = writer_->renamePlayer;
                       rename.bindInt(1, player);
                       rename.bindText(2, name);
                       runOnce(rename, writer_->db);
                   },
                   [&] { boards_.rename(player, name); }});
}

BestScore SqliteStore::reportScore(const Player& player, const std::string& board, std::int64_t score) {
    std::int64_t best = score;
    std::int64_t reached = 0;
    commits_->run({[&] {
                       Writer& w = *writer_;
                       w.upsertScore.bindText(1, board);
                       w.upsertScore.bindInt(2, player.id);
                       w.upsertScore.bindInt(3, score);
                       w.upsertScore.bindInt(4, w.nextReached++);
                       runOnce(w.upsertScore, w.db);
                       w.selectScore.bindText(1, board);
                       w.selectScore.bindInt(2, player.id);
                       const int code = w.selectScore.step();
                       if (code == SQLITE_ROW) {
                           best = w.selectScore.columnInt(0);
                           reached = w.selectScore.columnInt(1);
                       }
                       w.selectScore.reset();
                       if (code != SQLITE_ROW) throw StoreError("SQLite: the score just stored is missing");
                   },
                   [&] { boards_.put(board, player.id, player.name, best, reached); }});
    const std::optional<ScoreRow> row = boards_.row(board, player.id);
    return {best, row ? row->rank : 0};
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
                       const int code = upsert.step();
                       if (code == SQLITE_ROW) stored = upsert.columnDouble(0);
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
    while ((code = select.step()) == SQLITE_ROW)
        result.push_back({select.columnInt(0), static_cast<int>(select.columnInt(1)), select.columnText(2)});
    select.reset();
    failUnlessDone(code, reader->db);
    return result;
}

bool SqliteStore::healthy() {
    auto reader = readers_.take();
    const int code = reader->ping.step();
    reader->ping.reset();
    return code == SQLITE_ROW;
}

}  // namespace gloom::server

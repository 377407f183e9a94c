/*
 * Opens an SQLite file, checks it, and decides what to do when it cannot be used. openOrRecover()
 * drives the work: openFile() makes the connection, then prepareFile() checks the file, runs the
 * caller's setup and proves that writing works. The outcome picks the next step: Ok hands the
 * connection over, Damaged moves the file aside and tries once more with a fresh one, and Unusable
 * leaves the file where it is and turns to memory. fromCode() sorts SQLite's result codes into
 * those outcomes.
 */
#include "platform/services/SqliteDatabase.h"

#include <filesystem>
#include <system_error>

#include "platform/services/Log.h"

namespace gloom {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;

bool isMemoryPath(const std::string& path) {
    return path.empty() || path == ":memory:";
}

// The companion files SQLite may keep beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Looks at the name itself without following a symbolic link, so a dangling link still counts as
// taken.
bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Renames the file and its companions to the first free "<path>.damaged-<n>". Never deletes.
bool moveAside(const std::string& path, std::string& movedTo, std::string& error) {
    for (int n = 1; n < 10000; ++n) {
        const std::string target = path + ".damaged-" + std::to_string(n);
        bool taken = exists(target);
        // The companion names must be free as well, since a rename can replace an existing file.
        // If x.damaged-1-wal is there, x moves to x.damaged-2 even though x.damaged-1 is free.
        for (const char* suffix : kCompanions) taken = taken || exists(target + suffix);
        if (taken) continue;
        std::error_code ec;
        fs::rename(path, target, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        for (const char* suffix : kCompanions) {
            if (!exists(path + suffix)) continue;
            fs::rename(path + suffix, target + suffix, ec);
            if (ec) {
                // A stale journal left beside the fresh file could be replayed into it.
                error = "moved the file but not its " + std::string(suffix + 1) + " file: " + ec.message();
                return false;
            }
        }
        movedTo = target;
        return true;
    }
    error = "no free name to move it to";
    return false;
}

}  // namespace

SqliteSetup SqliteSetup::fromCode(int code, std::string why) {
    // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff gives
    // 11, SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:  // a layout that is not ours (missing table or column)
            return damaged(std::move(why));
        // Busy, full or unreadable storage says nothing against the content, so such a file is not
        // moved.
        default:
            return unusable(std::move(why));
    }
}

SqliteDatabase::~SqliteDatabase() {
    // Accepts null, and if statements are still alive the connection is really closed only when
    // the last of them is finalised.
    sqlite3_close_v2(db_);
}

int SqliteDatabase::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

SqliteStatement SqliteDatabase::prepare(const char* sql, int& code) {
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and reused for a long time.
    code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(statement);
}

std::string SqliteDatabase::errorMessage() const {
    return db_ ? sqlite3_errmsg(db_) : "no database";
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openFile(const std::string& path, int& code, std::string& error) {
    sqlite3* raw = nullptr;
    // NOMUTEX means that two threads must not use this connection at the same time. EXRESCODE
    // makes calls return extended codes, which is why fromCode() masks them.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    // An empty name would make SQLite create a temporary database on disk, so it is replaced by
    // ":memory:".
    code = sqlite3_open_v2(isMemoryPath(path) ? ":memory:" : path.c_str(), &raw, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and must be closed;
        // it is null when memory ran out.
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        sqlite3_close_v2(raw);
        return nullptr;
    }
    std::unique_ptr<SqliteDatabase> db(new SqliteDatabase(raw));
    // A locked database is retried for up to this time before SQLITE_BUSY is returned.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return db;
}

SqliteSetup SqliteDatabase::prepareFile(SqliteDatabase& db, bool inMemory, const Setup& setup) {
    int code = SQLITE_OK;
    // Checks first, so that a file found damaged is moved aside just as it was found.
    if (!inMemory) {
        // The first read of the file: one that is not a database shows here.
        SqliteStatement check = db.prepare("PRAGMA quick_check", code);
        if (!check) return SqliteSetup::fromCode(code, db.errorMessage());
        code = check.step();
        if (code != SQLITE_ROW) return SqliteSetup::fromCode(code, db.errorMessage());
        const std::string verdict = check.columnText(0);
        if (verdict != "ok") return SqliteSetup::damaged("integrity check failed: " + verdict);
    }
    // The setup must leave no transaction open, or the BEGIN IMMEDIATE below fails and the file
    // counts as unusable.
    SqliteSetup result = setup(db);
    if (result.outcome != SqliteSetup::Outcome::Ok) return result;
    if (!inMemory) {
        SqliteStatement mode = db.prepare("PRAGMA journal_mode=WAL", code);
        if (!mode) return SqliteSetup::fromCode(code, db.errorMessage());
        code = mode.step();
        if (code != SQLITE_ROW) return SqliteSetup::unusable(db.errorMessage());
        if (mode.columnText(0) != "wal") return SqliteSetup::unusable("the WAL journal is not available here");
        // Finalises the statement, which is still standing on its row, before further commands
        // run.
        mode = {};
        // In WAL mode, FULL syncs the log at each commit; NORMAL could lose the latest commits in
        // a power cut.
        code = db.exec("PRAGMA synchronous=FULL");
        if (code != SQLITE_OK) return SqliteSetup::unusable(db.errorMessage());
    }
    // Writing must be possible: take the write lock once and let it go.
    code = db.exec("BEGIN IMMEDIATE");
    if (code != SQLITE_OK) return SqliteSetup::unusable("cannot write: " + db.errorMessage());
    code = db.exec("COMMIT");
    if (code != SQLITE_OK) return SqliteSetup::unusable("cannot write: " + db.errorMessage());
    return SqliteSetup::ok();
}

OpenedDatabase SqliteDatabase::openOrRecover(const std::string& path, Log& log, const std::string& what,
                                             const Setup& setup) {
    auto inMemory = [&]() -> OpenedDatabase {
        int code = SQLITE_OK;
        std::string error;
        std::unique_ptr<SqliteDatabase> db = openFile(":memory:", code, error);
        // A setup that fails here leaves the result without a database, so callers must check db.
        if (db && prepareFile(*db, true, setup).outcome != SqliteSetup::Outcome::Ok) db.reset();
        if (!db) log.error(what + " cannot be kept even in memory: " + error);
        return {std::move(db), true, ""};
    };
    if (isMemoryPath(path)) return inMemory();

    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        log.warning(what + " at " + path + " cannot be used (it is a folder); keeping it in memory for this session");
        return inMemory();
    }

    // The second round only follows a successful move, so a call moves at most one file aside; a
    // fresh file that also fails leads to memory.
    for (int attempt = 0; attempt < 2; ++attempt) {
        int code = SQLITE_OK;
        std::string error;
        std::unique_ptr<SqliteDatabase> db = openFile(path, code, error);
        SqliteSetup result = db ? prepareFile(*db, false, setup) : SqliteSetup::fromCode(code, error);
        if (result.outcome == SqliteSetup::Outcome::Ok) return {std::move(db), false, path};
        // Windows refuses to rename a file that is open, and closing also lets SQLite tidy up its
        // companion files.
        db.reset();  // closed before the file is moved

        if (result.outcome == SqliteSetup::Outcome::Damaged && attempt == 0) {
            std::string movedTo;
            std::string moveError;
            if (moveAside(path, movedTo, moveError)) {
                log.warning(what + " at " + path + " is damaged (" + result.reason + "); moved it to " + movedTo +
                            " and started a fresh one");
                continue;
            }
            log.warning(what + " at " + path + " is damaged (" + result.reason + ") and could not be moved aside (" +
                        moveError + "); keeping it in memory for this session");
            return inMemory();
        }
        log.warning(what + " at " + path + " cannot be used (" + result.reason +
                    "); keeping it in memory for this session");
        return inMemory();
    }
    return inMemory();
}

}  // namespace gloom

#pragma once
// One SQLite connection (closed when it goes) and the shared way the services open their files:
// WAL journal, every commit synced to disk, a damaged file moved aside for a fresh one, and memory
// when the location cannot be used at all.

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/services/SqliteStatement.h"

namespace gloom {

class Log;

// What a database's own set-up (tables, statements, first read) found.
struct SqliteSetup {
    enum class Outcome { Ok, Damaged, Unusable };
    Outcome outcome = Outcome::Ok;
    std::string reason;

    static SqliteSetup ok() { return {}; }
    static SqliteSetup damaged(std::string why) { return {Outcome::Damaged, std::move(why)}; }
    static SqliteSetup unusable(std::string why) { return {Outcome::Unusable, std::move(why)}; }
    // Sorts an SQLite result code: a broken file is damaged, anything else is a location problem.
    static SqliteSetup fromCode(int code, std::string why);
};

class SqliteDatabase;

struct OpenedDatabase {
    std::unique_ptr<SqliteDatabase> db;  // empty only if even memory failed
    bool inMemory = true;
    std::string path;  // the file in use, "" when in memory
};

class SqliteDatabase {
public:
    using Setup = std::function<SqliteSetup(SqliteDatabase&)>;

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens the file at `path` ("" or ":memory:" for a private database in memory) and runs `setup`
    // on it. `setup` may run more than once (after a damaged file was moved aside, and again in
    // memory), so it must start its own state afresh each time. `what` names the file in log lines.
    static OpenedDatabase openOrRecover(const std::string& path, Log& log, const std::string& what, const Setup& setup);

    // Runs SQL text that takes no values (schema, pragmas, transaction control). Returns the code.
    int exec(const char* sql);
    // Prepares a statement; an empty one on failure (code in `code`, text in errorMessage()).
    SqliteStatement prepare(const char* sql, int& code);
    std::string errorMessage() const;
    bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
    sqlite3* handle() const { return db_; }

private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    static std::unique_ptr<SqliteDatabase> openFile(const std::string& path, int& code, std::string& error);
    static SqliteSetup prepareFile(SqliteDatabase& db, bool inMemory, const Setup& setup);

    sqlite3* db_ = nullptr;
};

}  // namespace gloom

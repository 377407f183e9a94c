/*
 * Opens and configures the store's SQLite connections, and turns failing result codes into
 * StoreError with SQLite's own reason. The settings are applied before open hands a connection
 * out, so every statement prepared on it runs under them.
 */
#include "server/store/SqliteConnection.h"

#include "server/store/Store.h"

namespace gloom::server {

SqliteConnection SqliteConnection::open(const std::string& path) {
    sqlite3* raw = nullptr;
    // NOMUTEX leaves out SQLite's own locking of the connection, so only one thread may use it at
    // a time.
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                     nullptr);
    // Takes ownership before the code is checked, since SQLite usually gives a handle even on
    // failure and it must still be closed.
    SqliteConnection connection(raw);
    if (code != SQLITE_OK) {
        throw StoreError("cannot open the database " + path + ": " +
                         (raw ? connection.errorMessage() : std::string(sqlite3_errstr(code))));
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 10000);
    connection.exec("PRAGMA journal_mode = WAL");
    connection.exec("PRAGMA synchronous = FULL");
    connection.exec("PRAGMA foreign_keys = ON");
    return connection;
}

void SqliteConnection::exec(const char* sql) {
    char* error = nullptr;
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error);
    // Copied before the free below, which ends the message's memory.
    const std::string reason = error ? error : sqlite3_errstr(code);
    sqlite3_free(error);
    if (code != SQLITE_OK) throw StoreError("SQLite: " + reason);
}

bool SqliteConnection::tryExec(const char* sql) noexcept {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement SqliteConnection::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    SqliteStatement prepared(statement);
    if (code != SQLITE_OK) throw StoreError("SQLite cannot prepare a statement: " + errorMessage());
    return prepared;
}

std::string SqliteConnection::errorMessage() const { return sqlite3_errmsg(db_.get()); }

}  // namespace gloom::server

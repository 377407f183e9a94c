#pragma once
// One SQLite connection of the server's store, closed when it goes. Opening never moves a damaged file
// aside: a server that cannot read its players stops with SQLite's reason instead.

#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/services/SqliteStatement.h"

namespace gloom::server {

class SqliteConnection {
public:
    // Opens (creating it if needed) the file in WAL mode with every commit synced to disk; throws
    // StoreError when it cannot.
    static SqliteConnection open(const std::string& path);

    // SQL that takes no values (schema, pragmas, transaction control); throws StoreError on failure.
    void exec(const char* sql);
    // Runs SQL that takes no values and answers whether it worked, for rolling back after a failure.
    bool tryExec(const char* sql) noexcept;
    SqliteStatement prepare(const char* sql);  // throws StoreError
    std::string errorMessage() const;
    sqlite3* handle() const { return db_.get(); }

private:
    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    std::unique_ptr<sqlite3, Close> db_;
};

}  // namespace gloom::server

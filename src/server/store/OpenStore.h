#pragma once
// Opens the store a --db setting names: "sqlite:PATH" for the embedded file, "postgresql://..." (or
// "postgres://...") for a shared PostgreSQL database.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "server/store/Store.h"

namespace gloom::server {

struct StoreSettings {
    std::size_t sqliteReaders = 8;
    std::size_t sqliteBatch = 256;
    bool sqliteServing = true;  // false to read beside a running server (no lock taken)
    std::size_t postgresConnections = 8;
    std::chrono::milliseconds postgresSync{200};
};

// Throws StoreError for an unknown kind of store or one that cannot be opened.
std::unique_ptr<Store> openStore(const std::string& db, const StoreSettings& settings);
// The store for log lines, without a password: "SQLite file PATH" or "PostgreSQL at HOST...".
std::string describeStore(const std::string& db);
bool isPostgresUrl(const std::string& db);

}  // namespace gloom::server

#include "server/store/OpenStore.h"

#include "server/store/PostgresStore.h"
#include "server/store/SqliteStore.h"

namespace gloom::server {

namespace {

constexpr std::string_view kSqlite = "sqlite:";

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

bool isPostgresUrl(const std::string& db) { return startsWith(db, "postgresql://") || startsWith(db, "postgres://"); }

std::unique_ptr<Store> openStore(const std::string& db, const StoreSettings& settings) {
    if (startsWith(db, kSqlite) && db.size() > kSqlite.size()) {
        return std::make_unique<SqliteStore>(
            SqliteStore::Options{db.substr(kSqlite.size()), settings.sqliteReaders, settings.sqliteBatch, settings.sqliteServing});
    }
    if (isPostgresUrl(db))
        return std::make_unique<PostgresStore>(
            PostgresStore::Options{db, settings.postgresConnections, settings.postgresSync});
    throw StoreError("unknown database '" + describeStore(db) + "': use sqlite:PATH or postgresql://...");
}

std::string describeStore(const std::string& db) {
    if (startsWith(db, kSqlite)) return "SQLite file " + db.substr(kSqlite.size());
    if (isPostgresUrl(db)) {
        // postgresql://user:password@host:port/name?options: only what follows the credentials is shown.
        const std::size_t scheme = db.find("://") + 3;
        const std::size_t at = db.find('@', scheme);
        const std::size_t end = db.find('?', scheme);
        const std::size_t from = at == std::string::npos || at > end ? scheme : at + 1;
        return "PostgreSQL at " + db.substr(from, end == std::string::npos ? std::string::npos : end - from);
    }
    return db.substr(0, db.find(':'));
}

}  // namespace gloom::server

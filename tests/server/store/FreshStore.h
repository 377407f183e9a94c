#pragma once
// The two stores for tests that must behave the same on both: an SQLite file in a temporary folder, or
// the test program's own PostgreSQL server emptied first. A test reopens the same data with reopen().

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/services/TempFolder.h"
#include "server/store/PostgresStore.h"
#include "server/store/SqliteStore.h"
#include "server/support/ScratchPostgres.h"

namespace gloom::test {

enum class StoreKind { Sqlite, Postgres };

inline std::string storeName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

// An empty database of the kind, as --db names it: a file in `folder`, or the emptied PostgreSQL ("" when
// PostgreSQL did not start, which fails the test).
inline std::string freshDatabase(StoreKind kind, const TempFolder& folder) {
    if (kind == StoreKind::Sqlite) return "sqlite:" + folder.file("server.db");
    ScratchPostgres& postgres = ScratchPostgres::shared();
    if (!postgres.started()) {
        ADD_FAILURE() << "PostgreSQL did not start:\n" << postgres.failure();
        return {};
    }
    postgres.clear();
    return postgres.url();
}

class FreshStore {
public:
    explicit FreshStore(StoreKind kind) : kind_(kind) {
        if (!freshDatabase(kind_, folder_).empty()) store_ = open();
    }

    server::Store& operator*() const { return *store_; }
    server::Store* operator->() const { return store_.get(); }
    explicit operator bool() const { return store_ != nullptr; }
    server::Store& store() const { return *store_; }

    // Closes the store and opens the same data again, as a restarted server would.
    void reopen() {
        store_.reset();
        store_ = open();
    }
    // Another store on the same data, as a second server process would have (PostgreSQL only).
    std::unique_ptr<server::Store> another() const { return open(); }

private:
    std::unique_ptr<server::Store> open() const {
        if (kind_ == StoreKind::Sqlite)
            return std::make_unique<server::SqliteStore>(server::SqliteStore::Options{folder_.file("server.db"), 2, 64});
        if (!ScratchPostgres::shared().started()) return nullptr;
        return std::make_unique<server::PostgresStore>(
            server::PostgresStore::Options{ScratchPostgres::shared().url(), 4, std::chrono::milliseconds(20)});
    }

    StoreKind kind_;
    TempFolder folder_;
    std::unique_ptr<server::Store> store_;
};

}  // namespace gloom::test

#pragma once
// One prepared SQLite statement, finalised when it goes. Values always travel as bound parameters.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace gloom {

class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

    explicit operator bool() const { return statement_ != nullptr; }

    // Parameters are numbered from 1, as in SQLite.
    void bindInt(int index, std::int64_t value) { sqlite3_bind_int64(statement_.get(), index, value); }
    void bindDouble(int index, double value) { sqlite3_bind_double(statement_.get(), index, value); }
    void bindText(int index, std::string_view value);
    void bindNull(int index) { sqlite3_bind_null(statement_.get(), index); }

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(statement_.get()); }
    // Makes the statement ready for its next use: reset and bindings cleared.
    void reset();

    // Columns are numbered from 0.
    int columnType(int column) { return sqlite3_column_type(statement_.get(), column); }
    std::int64_t columnInt(int column) { return sqlite3_column_int64(statement_.get(), column); }
    double columnDouble(int column) { return sqlite3_column_double(statement_.get(), column); }
    std::string columnText(int column);

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

}  // namespace gloom

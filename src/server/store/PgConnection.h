#pragma once
// One libpq connection to PostgreSQL with its prepared statements, closed when it goes. Every value
// travels as a parameter of a prepared statement; results come back as text. A lost connection is
// opened again (and its statements prepared again) before the next call.

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gloom::server {

// A query's result, cleared when it goes.
class PgResult {
public:
    explicit PgResult(PGresult* result) : result_(result) {}
    int rows() const { return PQntuples(result_.get()); }
    std::string text(int row, int column) const;
    long long integer(int row, int column) const;
    double real(int row, int column) const;

private:
    struct Clear {
        void operator()(PGresult* result) const { PQclear(result); }
    };
    std::unique_ptr<PGresult, Clear> result_;
};

class PgConnection {
public:
    // Connects with a libpq connection string or postgresql:// URL; throws StoreError when it cannot.
    explicit PgConnection(std::string url);

    // Prepares `sql` under `name` now and again after every reconnection.
    void prepare(const std::string& name, const std::string& sql);
    // Runs a prepared statement; throws StoreError when it fails.
    PgResult run(const std::string& name, const std::vector<std::string>& parameters = {});
    // Runs SQL that takes no values (transaction control, schema); throws StoreError when it fails.
    void exec(const std::string& sql);

private:
    struct Finish {
        void operator()(PGconn* connection) const { PQfinish(connection); }
    };
    void connect();
    void reconnectIfLost();
    PgResult check(PGresult* result, const std::string& what);

    std::string url_;
    std::unique_ptr<PGconn, Finish> connection_;
    std::vector<std::pair<std::string, std::string>> statements_;
};

}  // namespace gloom::server

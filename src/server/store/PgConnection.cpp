#include "server/store/PgConnection.h"

#include <cstdlib>

#include "server/store/Store.h"

namespace gloom::server {

std::string PgResult::text(int row, int column) const {
    const char* value = PQgetvalue(result_.get(), row, column);
    return value ? std::string(value, static_cast<std::size_t>(PQgetlength(result_.get(), row, column))) : std::string();
}

long long PgResult::integer(int row, int column) const {
    return std::strtoll(PQgetvalue(result_.get(), row, column), nullptr, 10);
}

double PgResult::real(int row, int column) const { return std::strtod(PQgetvalue(result_.get(), row, column), nullptr); }

PgConnection::PgConnection(std::string url) : url_(std::move(url)) { connect(); }

void PgConnection::connect() {
    connection_.reset(PQconnectdb(url_.c_str()));
    if (!connection_ || PQstatus(connection_.get()) != CONNECTION_OK) {
        const std::string reason = connection_ ? PQerrorMessage(connection_.get()) : "out of memory";
        connection_.reset();
        throw StoreError("cannot connect to PostgreSQL: " + reason);
    }
    // Notices (such as "relation already exists, skipping") are not the server's business.
    PQsetNoticeProcessor(connection_.get(), [](void*, const char*) {}, nullptr);
    for (const auto& [name, sql] : statements_)
        check(PQprepare(connection_.get(), name.c_str(), sql.c_str(), 0, nullptr), "prepare " + name);
}

void PgConnection::reconnectIfLost() {
    if (connection_ && PQstatus(connection_.get()) == CONNECTION_OK) return;
    connect();
}

PgResult PgConnection::check(PGresult* raw, const std::string& what) {
    PgResult result(raw);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const std::string reason = raw ? PQresultErrorMessage(raw) : PQerrorMessage(connection_.get());
    throw StoreError("PostgreSQL (" + what + "): " + reason);
}

void PgConnection::prepare(const std::string& name, const std::string& sql) {
    reconnectIfLost();
    check(PQprepare(connection_.get(), name.c_str(), sql.c_str(), 0, nullptr), "prepare " + name);
    statements_.emplace_back(name, sql);
}

PgResult PgConnection::run(const std::string& name, const std::vector<std::string>& parameters) {
    reconnectIfLost();
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const std::string& p : parameters) values.push_back(p.c_str());
    return check(PQexecPrepared(connection_.get(), name.c_str(), static_cast<int>(values.size()), values.data(),
                                nullptr, nullptr, 0),
                 name);
}

void PgConnection::exec(const std::string& sql) {
    reconnectIfLost();
    check(PQexec(connection_.get(), sql.c_str()), "exec");
}

}  // namespace gloom::server

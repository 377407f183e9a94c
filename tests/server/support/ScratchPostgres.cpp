/*
 * Runs scratch-postgres.sh to start and stop a database server in a temporary folder, and reads
 * the server's URL from what the script prints. The constructor ends with either url_ or failure_
 * set from that output. The destructor stops the server before folder_ goes, and clear() needs a
 * started server, as it connects through url_.
 */
#include "server/support/ScratchPostgres.h"

#include <libpq-fe.h>

#include <cstdio>
#include <memory>

namespace gloom::test {

namespace {

std::string script() { return std::string(GLOOMHOP_SOURCE_DIR) + "/scripts/scratch-postgres.sh"; }

// Runs a command and gives what it printed (stdout and stderr).
std::string run(const std::string& command) {
    std::string output;
    struct Close {
        void operator()(std::FILE* f) const { pclose(f); }
    };
    std::unique_ptr<std::FILE, Close> pipe(popen((command + " 2>&1").c_str(), "r"));
    if (!pipe) return output;
    char buffer[1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, got);
    return output;
}

}  // namespace

ScratchPostgres::ScratchPostgres(bool durable) : folder_(std::make_unique<TempFolder>()) {
    const std::string output = run(script() + " start '" + folder_->path() + "'" + (durable ? "" : " --no-fsync"));
    const std::size_t at = output.rfind("postgresql://");
    // The URL must end the output: the first newline after it has to be the last character, which
    // substr then leaves off.
    if (at != std::string::npos && output.find('\n', at) == output.size() - 1) {
        url_ = output.substr(at, output.size() - 1 - at);
    } else {
        failure_ = output;
    }
}

ScratchPostgres::~ScratchPostgres() { run(script() + " stop '" + folder_->path() + "'"); }

ScratchPostgres& ScratchPostgres::shared() {
    static ScratchPostgres instance;
    return instance;
}

void ScratchPostgres::clear() {
    struct Finish {
        void operator()(PGconn* c) const { PQfinish(c); }
    };
    struct Clear {
        void operator()(PGresult* r) const { PQclear(r); }
    };
    std::unique_ptr<PGconn, Finish> connection(PQconnectdb(url_.c_str()));
    // Does nothing with notices, which libpq would otherwise print to stderr.
    PQsetNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
    std::unique_ptr<PGresult, Clear> done(PQexec(connection.get(), "DROP SCHEMA public CASCADE; CREATE SCHEMA public"));
}

}  // namespace gloom::test

#pragma once
// A PostgreSQL server of the tests' own, started by scripts/scratch-postgres.sh in a temporary folder
// (on 127.0.0.1 at a free port, as an unprivileged user when the tests run as root) and stopped when
// the object goes. shared() is one for the whole test program, started on first use.

#include <memory>
#include <string>

#include "platform/services/TempFolder.h"

namespace gloom::test {

class ScratchPostgres {
public:
    // durable: with fsync, as the benchmarks want it; the tests go without.
    explicit ScratchPostgres(bool durable = false);
    ~ScratchPostgres();
    ScratchPostgres(const ScratchPostgres&) = delete;
    ScratchPostgres& operator=(const ScratchPostgres&) = delete;

    static ScratchPostgres& shared();

    bool started() const { return !url_.empty(); }
    const std::string& url() const { return url_; }
    const std::string& failure() const { return failure_; }  // the script's output when it did not start

    // Drops everything the server's store made, so the next store starts on an empty database.
    void clear();

private:
    std::unique_ptr<TempFolder> folder_;
    std::string url_;
    std::string failure_;
};

}  // namespace gloom::test

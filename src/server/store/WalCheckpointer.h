#pragma once
// Copies an SQLite file's write-ahead log back into the file, on a thread and connection of its own, once
// every interval. The writer then never stops a commit to do it (its automatic checkpoints are turned
// off), so a report waits for one sync of the log and nothing more.

#include <chrono>
#include <string>

#include "server/store/PeriodicTask.h"
#include "server/store/SqliteConnection.h"

namespace gloom::server {

class WalCheckpointer {
public:
    WalCheckpointer(const std::string& path, std::chrono::milliseconds interval);
    ~WalCheckpointer();

private:
    void checkpoint();

    SqliteConnection db_;
    PeriodicTask task_;  // stopped before the connection closes
};

}  // namespace gloom::server

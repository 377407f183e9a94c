#pragma once
// Copies an SQLite file's write-ahead log back into the file, on a thread and connection of its own, once
// every interval. The writer then never stops a commit to do it (its automatic checkpoints are turned
// off), so a report waits for one sync of the log and nothing more.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/store/SqliteConnection.h"

namespace gloom::server {

class WalCheckpointer {
public:
    WalCheckpointer(const std::string& path, std::chrono::milliseconds interval);
    ~WalCheckpointer();  // a last checkpoint, then stops
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    void loop();

    SqliteConnection db_;
    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace gloom::server

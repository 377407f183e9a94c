#include "server/store/WalCheckpointer.h"

namespace gloom::server {

WalCheckpointer::WalCheckpointer(const std::string& path, std::chrono::milliseconds interval)
    : db_(SqliteConnection::open(path)), interval_(interval), thread_([this] { loop(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_one();
    thread_.join();
}

void WalCheckpointer::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool stopping = stop_.wait_for(lock, interval_, [this] { return stopping_; });
        lock.unlock();
        // Passive: it copies what no reader still needs and never makes the writer or a reader wait.
        sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        if (stopping) return;
    }
}

}  // namespace gloom::server

#include "server/store/WalCheckpointer.h"

namespace gloom::server {

WalCheckpointer::WalCheckpointer(const std::string& path, std::chrono::milliseconds interval)
    : db_(SqliteConnection::open(path)), task_(interval, [this] { checkpoint(); }) {}

WalCheckpointer::~WalCheckpointer() = default;

// Passive: it copies what no reader still needs and never makes the writer or a reader wait.
void WalCheckpointer::checkpoint() {
    sqlite3_wal_checkpoint_v2(db_.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace gloom::server

#pragma once
// The one writer of an SQLite store, on a thread of its own: every write waiting when it is free goes
// into one transaction (up to a batch size), and each caller is answered only after that transaction
// has been committed and synced. One sync then covers many reports, which is what lets one file take
// thousands of durable reports a second.
//
// Each job runs inside a savepoint of its own, so a job that fails is undone alone and the others of its
// batch are still committed.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "server/store/SqliteConnection.h"

namespace gloom::server {

class GroupCommit {
public:
    struct Job {
        std::function<void()> write;        // inside the transaction; throws StoreError to fail
        std::function<void()> afterCommit;  // on the writer's thread once committed, in job order
    };

    // `db` is the writer's connection; it must outlive this object and be used by nothing else.
    GroupCommit(SqliteConnection& db, std::size_t maxBatch);
    ~GroupCommit();  // commits what is waiting, then stops
    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Runs the job in the next batch and returns once that batch is committed; throws StoreError when
    // the job or the commit failed.
    void run(Job job);
    // Jobs waiting for the writer (not those of the batch being written).
    std::size_t waiting() const;

private:
    struct Waiting {
        Job job;
        bool finished = false;
        std::exception_ptr failure;
        std::condition_variable answered;  // the caller waits for its batch
    };

    void loop();
    void commit(std::deque<Waiting*>& batch);
    void finish(std::deque<Waiting*>& batch);

    SqliteConnection& db_;
    const std::size_t maxBatch_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // the writer waits for jobs
    std::deque<Waiting*> queue_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace gloom::server

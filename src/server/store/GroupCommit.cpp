#include "server/store/GroupCommit.h"

#include "server/store/Store.h"

namespace gloom::server {

GroupCommit::GroupCommit(SqliteConnection& db, std::size_t maxBatch)
    : db_(db), maxBatch_(maxBatch > 0 ? maxBatch : 1), writer_([this] { loop(); }) {}

GroupCommit::~GroupCommit() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    writer_.join();
}

void GroupCommit::run(Job job) {
    Waiting waiting;
    waiting.job = std::move(job);
    std::unique_lock lock(mutex_);
    if (stopping_) throw StoreError("the store is closing");
    queue_.push_back(&waiting);
    work_.notify_one();
    waiting.answered.wait(lock, [&] { return waiting.finished; });
    if (waiting.failure) std::rethrow_exception(waiting.failure);
}

std::size_t GroupCommit::waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void GroupCommit::loop() {
    std::deque<Waiting*> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to write
            while (!queue_.empty() && batch.size() < maxBatch_) {
                batch.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        commit(batch);
        finish(batch);
    }
}

void GroupCommit::commit(std::deque<Waiting*>& batch) {
    try {
        db_.exec("BEGIN IMMEDIATE");
    } catch (...) {
        for (Waiting* w : batch) w->failure = std::current_exception();
        return;
    }
    for (Waiting* w : batch) {
        db_.tryExec("SAVEPOINT job");
        try {
            w->job.write();
            db_.tryExec("RELEASE job");
        } catch (...) {
            w->failure = std::current_exception();
            db_.tryExec("ROLLBACK TO job");
            db_.tryExec("RELEASE job");
        }
    }
    try {
        db_.exec("COMMIT");
    } catch (...) {
        db_.tryExec("ROLLBACK");
        for (Waiting* w : batch) {
            if (!w->failure) w->failure = std::current_exception();
        }
        return;
    }
    for (Waiting* w : batch) {
        if (w->failure || !w->job.afterCommit) continue;
        try {
            w->job.afterCommit();
        } catch (...) {
            // The write is committed all the same; only what is kept in memory beside it missed it.
        }
    }
}

void GroupCommit::finish(std::deque<Waiting*>& batch) {
    std::lock_guard lock(mutex_);
    for (Waiting* w : batch) {
        w->finished = true;
        w->answered.notify_one();
    }
    batch.clear();
}

}  // namespace gloom::server

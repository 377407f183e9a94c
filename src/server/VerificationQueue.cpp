/*
 * Moves score reports from the request path to worker threads. A caller reserves a place, then
 * passes it with the report to add(); a worker pops the report, plays its replay outside the lock
 * and settles it in the store. One mutex guards the queue and the counts. A player's count goes up
 * in reserve() or resume() and comes down once: when an unfilled place is destroyed, or after the
 * worker is done with the report.
 */
#include "server/VerificationQueue.h"

#include <exception>

#include "server/StoredReplay.h"

namespace gloom::server {

VerificationQueue::Place::~Place() {
    if (queue_) queue_->giveBack(player_);
}

VerificationQueue::VerificationQueue(Store& store, const RunChecker& checker, ServerLog& log, Options options)
    : store_(store), checker_(checker), log_(log), options_(options) {
    // At least one worker starts, even for a setting of 0 or less, or queued reports would never
    // be played.
    for (int i = 0; i < std::max(options_.workers, 1); ++i) workers_.emplace_back([this] { work(); });
}

VerificationQueue::~VerificationQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a worker between testing its condition and going to sleep
        // cannot miss the wake-up.
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::size_t VerificationQueue::resume() {
    const std::vector<ScoreReport> pending = store_.pendingReports();
    {
        std::lock_guard lock(mutex_);
        for (const ScoreReport& report : pending) {
            // Neither limit is tested here: a player with 5 pending reports gets a count of 5, and
            // no new place until it falls below perPlayer.
            queue_.push_back(report);
            ++perPlayer_[report.player];
        }
    }
    work_.notify_all();
    return pending.size();
}

VerificationQueue::Place VerificationQueue::reserve(PlayerId player) {
    std::lock_guard lock(mutex_);
    std::size_t& mine = perPlayer_[player];
    // Reserved places count as filled, so two requests cannot both take the last one: with a
    // capacity of 256, 255 waiting and 1 reserved, the next is refused.
    if (queue_.size() + reserved_ >= options_.capacity || mine >= options_.perPlayer) {
        // The lookup above may have just made a zero entry; erasing it keeps refused players from
        // piling up in the map.
        if (mine == 0) perPlayer_.erase(player);
        return Place(nullptr, player);
    }
    ++mine;
    ++reserved_;
    return Place(this, player);
}

void VerificationQueue::add(Place place, const ScoreReport& report) {
    if (!place) return;
    {
        std::lock_guard lock(mutex_);
        --reserved_;
        queue_.push_back(report);
    }
    place.queue_ = nullptr;  // filled: its share is given back once the report is played
    work_.notify_one();
}

void VerificationQueue::giveBack(PlayerId player) {
    std::lock_guard lock(mutex_);
    --reserved_;
    if (auto it = perPlayer_.find(player); it != perPlayer_.end() && --it->second == 0) perPlayer_.erase(it);
}

std::size_t VerificationQueue::waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::size_t VerificationQueue::playing() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

void VerificationQueue::work() {
    for (;;) {
        ScoreReport report;
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            report = std::move(queue_.front());
            queue_.pop_front();
            ++playing_;
        }
        check(report);
        // The player's share is held while the replay plays, not just while it waits.
        std::lock_guard lock(mutex_);
        --playing_;
        if (auto it = perPlayer_.find(report.player); it != perPlayer_.end() && --it->second == 0) perPlayer_.erase(it);
    }
}

void VerificationQueue::check(const ScoreReport& report) {
    const std::string what = "the score " + std::to_string(report.score) + " of player " + std::to_string(report.player) +
                             " on " + report.board + " (report " + std::to_string(report.id) + ")";
    try {
        const std::optional<std::string> stored = store_.pendingReplay(report.id);
        if (!stored) return;  // settled already (by another server process)
        const std::optional<std::vector<std::string>> parts = recordingsOf(*stored);
        const std::optional<Verdict> verdict =
            parts ? checker_.verify(*parts, {report.player, report.board, report.score}, stopping_)
                  : Verdict{false, "its replay is not stored whole"};
        if (!verdict) return;  // given up: the server stops
        store_.settleReport(report, verdict->verified, verdict->reason);
        if (!verdict->verified) log_.line("refused " + what + ": " + verdict->reason);
    } catch (const StoreError& e) {
        // Caught ahead of other exceptions because a store failure says nothing about the run, so
        // the report is not refused for it.
        log_.line("could not settle " + what + ", it stays pending: " + e.what());
    } catch (const std::exception& e) {
        // A replay the game could not play stands for no score.
        try {
            store_.settleReport(report, false, std::string("it could not be played: ") + e.what());
            log_.line("refused " + what + ": it could not be played: " + e.what());
        } catch (const StoreError& failure) {
            log_.line("could not settle " + what + ", it stays pending: " + failure.what());
        }
    }
}

}  // namespace gloom::server

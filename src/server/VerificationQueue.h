#pragma once
// The score reports waiting for their replays to be played, and the workers that play them beside the
// request path, so that a report is answered at once (pending) however long its run takes to play.
//
// The queue is bounded: a route reserves a place before it stores a report, and is told no when the
// queue is full or when the player already has `perPlayer` reports waiting (so one player cannot fill
// it); it then answers 503 and the player's game sends the report again later. A worker takes the oldest
// report, reads its replay from the store, has the RunChecker play it, and settles the report in the
// store: verified, its score counts; refused, with one log line giving the report, the player, the claim
// and the reason. At start-up resume() takes in every report the store holds as pending (whatever their
// number), so none is lost with a restart; at shutdown the runs being played are given up and everything
// not settled stays pending in the store.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "server/RunChecker.h"
#include "server/ServerLog.h"
#include "server/store/Store.h"

namespace gloom::server {

class VerificationQueue {
public:
    struct Options {
        std::size_t capacity = 256;  // reports waiting at most (those being played not counted)
        std::size_t perPlayer = 3;   // of them from one player
        int workers = 2;
    };

    // A place in the queue for one report of a player, given back unless the report fills it.
    class Place {
    public:
        Place(Place&& other) noexcept : queue_(other.queue_), player_(other.player_) { other.queue_ = nullptr; }
        Place& operator=(Place&&) = delete;
        ~Place();
        explicit operator bool() const { return queue_ != nullptr; }

    private:
        friend class VerificationQueue;
        Place(VerificationQueue* queue, PlayerId player) : queue_(queue), player_(player) {}
        VerificationQueue* queue_;
        PlayerId player_;
    };

    VerificationQueue(Store& store, const RunChecker& checker, ServerLog& log, Options options);
    ~VerificationQueue();
    VerificationQueue(const VerificationQueue&) = delete;
    VerificationQueue& operator=(const VerificationQueue&) = delete;

    // Takes in the store's pending reports; answers how many.
    std::size_t resume();
    // A place for a report of `player`; an empty one when the queue or the player's share of it is full.
    Place reserve(PlayerId player);
    // Queues a stored pending report in the place reserved for it.
    void add(Place place, const ScoreReport& report);
    // Reports waiting, and being played.
    std::size_t waiting() const;
    std::size_t playing() const;

private:
    void work();
    void check(const ScoreReport& report);
    void giveBack(PlayerId player);  // a reserved place, unfilled

    Store& store_;
    const RunChecker& checker_;
    ServerLog& log_;
    const Options options_;
    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::deque<ScoreReport> queue_;
    std::map<PlayerId, std::size_t> perPlayer_;  // reserved or waiting
    std::size_t reserved_ = 0;
    std::size_t playing_ = 0;
    std::atomic<bool> stopping_{false};  // also tells the runs being played to give up
    std::vector<std::thread> workers_;
};

}  // namespace gloom::server

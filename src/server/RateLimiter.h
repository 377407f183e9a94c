#pragma once
// Reports allowed per minute for each key (a player, an address): a bucket per key that holds up to a
// minute's worth of reports and refills continuously. Keys idle long enough to be full again are
// forgotten, so memory follows the keys active in about the last minute. Safe from many threads.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace gloom::server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // 0 or less: every report is allowed.
    explicit RateLimiter(double perMinute);

    struct Decision {
        bool allowed = true;
        int retryAfterSeconds = 0;  // when not allowed: when the next report will be
    };
    Decision take(const std::string& key) { return take(key, Clock::now()); }
    Decision take(const std::string& key, Clock::time_point now);

private:
    struct Bucket {
        double reports = 0;
        Clock::time_point updated;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
        std::size_t forgetAbove = 4096;  // grows with the keys that stay, so a sweep is paid for by the keys added since
    };
    static constexpr std::size_t kShards = 16;

    double refill(const Bucket& bucket, Clock::time_point now) const;
    void forgetFull(Shard& shard, Clock::time_point now);

    double perMinute_;
    double capacity_;  // a minute's worth, and at least one report
    Shard shards_[kShards];
};

}  // namespace gloom::server

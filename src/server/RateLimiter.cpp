/*
 * Keeps a token bucket per key in shards with a lock each, so keys in different shards do not wait
 * for one another. A call locks its shard, sweeps out full buckets when there are many, refills
 * the key's own and takes one report or works out the wait.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace gloom::server {

// Below one report a minute the bucket must still hold one, or no report could pass.
RateLimiter::RateLimiter(double perMinute) : perMinute_(perMinute), capacity_(std::max(1.0, perMinute)) {}

double RateLimiter::refill(const Bucket& bucket, Clock::time_point now) const {
    const double minutes = std::chrono::duration<double>(now - bucket.updated).count() / 60.0;
    // The time is taken before the lock, so it may be earlier than the last update; the clamp
    // keeps that from draining the bucket.
    return std::min(capacity_, bucket.reports + std::max(minutes, 0.0) * perMinute_);
}

void RateLimiter::forgetFull(Shard& shard, Clock::time_point now) {
    // Dropping a full bucket loses nothing, as a new key starts full.
    std::erase_if(shard.buckets, [&](const auto& entry) { return refill(entry.second, now) >= capacity_; });
    shard.forgetAbove = std::max(shard.forgetAbove, 2 * shard.buckets.size());
}

RateLimiter::Decision RateLimiter::take(const std::string& key, Clock::time_point now) {
    if (perMinute_ <= 0) return {};
    Shard& shard = shards_[std::hash<std::string>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    if (shard.buckets.size() > shard.forgetAbove) forgetFull(shard, now);
    auto [it, fresh] = shard.buckets.try_emplace(key, Bucket{capacity_, now});
    Bucket& bucket = it->second;
    if (!fresh) {
        bucket.reports = refill(bucket, now);
        bucket.updated = now;
    }
    if (bucket.reports >= 1) {
        bucket.reports -= 1;
        return {};
    }
    const double seconds = (1 - bucket.reports) * 60.0 / perMinute_;
    return {false, std::max(1, static_cast<int>(std::ceil(seconds - 1e-6)))};  // not 2 s for 1.0000001
}

}  // namespace gloom::server

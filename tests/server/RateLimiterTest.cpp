/*
 * Drives RateLimiter with time points passed in by hand, so that minutes and hours go by without
 * waiting. Each key starts with a full allowance that refills steadily, and a limit of 0 refuses
 * nothing.
 */
#include "server/RateLimiter.h"

#include <gtest/gtest.h>

namespace gloom::test {
namespace {

using server::RateLimiter;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(RateLimiterTest, AMinutesWorthAtOnceThenOneAsEachRefills) {
    RateLimiter limiter(6);  // one every 10 s
    const RateLimiter::Clock::time_point start{};
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.take("p", start).allowed) << i;
    const RateLimiter::Decision refused = limiter.take("p", start);
    EXPECT_FALSE(refused.allowed);
    EXPECT_EQ(refused.retryAfterSeconds, 10);
    // After 9 s only nine tenths of a take has come back, which leaves 1 s to wait. The refused
    // takes cost nothing, or the one just after 10 s would fail too.
    EXPECT_FALSE(limiter.take("p", start + seconds(9)).allowed);
    EXPECT_EQ(limiter.take("p", start + seconds(9)).retryAfterSeconds, 1);
    EXPECT_TRUE(limiter.take("p", start + milliseconds(10001)).allowed);
    EXPECT_FALSE(limiter.take("p", start + milliseconds(10002)).allowed);
    // A long pause refills up to a minute's worth, not more.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.take("p", start + seconds(3600)).allowed) << i;
    EXPECT_FALSE(limiter.take("p", start + seconds(3600)).allowed);
}

TEST(RateLimiterTest, KeysAreSeparate) {
    RateLimiter limiter(1);
    const RateLimiter::Clock::time_point start{};
    EXPECT_TRUE(limiter.take("a", start).allowed);
    EXPECT_FALSE(limiter.take("a", start).allowed);
    EXPECT_TRUE(limiter.take("b", start).allowed);
}

TEST(RateLimiterTest, ZeroMeansNoLimit) {
    RateLimiter limiter(0);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.take("a", {}).allowed);
}

TEST(RateLimiterTest, ManyKeysDoNotMakeKnownOnesForgetTheirCount) {
    RateLimiter limiter(2);
    const RateLimiter::Clock::time_point start{};
    limiter.take("busy", start);
    limiter.take("busy", start);
    // Enough other keys to make every shard drop its full buckets; "busy" is empty, so it is kept.
    for (int i = 0; i < 100000; ++i) limiter.take("k" + std::to_string(i), start + seconds(1));
    // At two a minute one take needs 30 s, and only 1 s has passed. Had the key been dropped, it
    // would have come back with a full allowance and been let through.
    EXPECT_FALSE(limiter.take("busy", start + seconds(1)).allowed);
}

}  // namespace
}  // namespace gloom::test

/*
 * Checks the random generator's contract: int ranges leave out their upper end, float ranges
 * include both ends, and a seed fixes the whole sequence. Fixed seeds make each run draw the same
 * numbers, so a result here is repeatable.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "platform/services/Random.h"

namespace gloom {
namespace {

TEST(RandomTest, IntegersStayInTheHalfOpenRangeAndReachEveryValue) {
    Random random(11);
    struct Case {
        int min, max;
    };
    for (const Case c : std::vector<Case>{{0, 5}, {-3, 2}, {5, 10}, {0, 1}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // All draws lie in the range, so a full count means each value came up: -3 to 2 must give
        // the five values -3 to 1.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
    }
    EXPECT_EQ(random.range(4, 4), 4);  // empty range
    EXPECT_EQ(random.range(4, 2), 4);
    // This range spans 4294967295 values, more than an int can count.
    const int wide = random.range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatsStayInTheClosedRangeAndBothEndsComeOut) {
    Random random(3);
    bool low = false, high = false;
    // Stops once both exact ends have appeared; the limit only bounds a failing run.
    for (long i = 0; i < 200'000'000 && !(low && high); ++i) {
        const float v = random.range(1.0f, 2.5f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 2.5f);
        low = low || v == 1.0f;
        high = high || v == 2.5f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random a(2026), b(2026), c(2027);
    std::vector<std::uint64_t> first, second, other;
    for (int i = 0; i < 32; ++i) {
        first.push_back(a.next());
        second.push_back(b.next());
        other.push_back(c.next());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    a.setSeed(2026);
    EXPECT_EQ(a.seed(), 2026u);
    // After 32 draws, seeding again must restart the sequence from its first number.
    EXPECT_EQ(a.next(), first[0]);
    // A mixed run of draws repeats too.
    Random d(99), e(99);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(d.range(0, 7), e.range(0, 7));
        EXPECT_EQ(d.range(-1.0f, 1.0f), e.range(-1.0f, 1.0f));
    }
}

}  // namespace
}  // namespace gloom

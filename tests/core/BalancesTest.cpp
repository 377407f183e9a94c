/*
 * Checks the stored balances on a fresh in-memory profile per test: the starting values a reader
 * sees before anything is stored, the one-time gift that stores them, and sums that stop at the
 * ends of int. Direct profile reads confirm what was really written, not just what Balances
 * returns.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Balances.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"

namespace gloom {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct BalancesTest : ::testing::Test {
    Log log;
    std::unique_ptr<ProfileStore> profile = ProfileStore::open(":memory:", log);
};

TEST_F(BalancesTest, EveryReaderCountsFromOneStartingValue) {
    EXPECT_EQ(Balances::get(*profile, Balances::COINS), 0);
    EXPECT_EQ(Balances::get(*profile, Balances::KEYS), 5);
    EXPECT_EQ(Balances::get(*profile, Balances::CHEST), 1);
    EXPECT_EQ(Balances::get(*profile, Balances::HEART), 5);
    // A run's end on a fresh profile adds to the gift instead of replacing it.
    Balances::add(*profile, Balances::KEYS, 2);
    // The fallback of -1 proves the sum was stored: 5 to start with plus 2 gives 7.
    EXPECT_EQ(profile->getInt(Balances::KEYS, -1), 7);
}

TEST_F(BalancesTest, TheGiftIsStoredOnceAndKeepsWhatAProfileHolds) {
    profile->setInt(Balances::KEYS, 0);  // an existing profile that spent its keys
    Balances::giveStartingGift(*profile);
    // A stored 0 differs from a missing key, which would read -1 here, so the gift must not refill
    // it.
    EXPECT_EQ(profile->getInt(Balances::KEYS, -1), 0);
    EXPECT_EQ(profile->getInt(Balances::CHEST, -1), 1);
    EXPECT_EQ(profile->getInt(Balances::HEART, -1), 5);
    EXPECT_EQ(profile->getInt(Balances::COINS, -1), 0);

    // Spent after the gift: a later start gives nothing again.
    profile->setInt(Balances::CHEST, 0);
    Balances::giveStartingGift(*profile);
    EXPECT_EQ(profile->getInt(Balances::CHEST, -1), 0);
}

TEST_F(BalancesTest, SumsSaturateInsteadOfWrapping) {
    struct Case {
        int a, b, sum;
    };
    // kMax - 5 plus 9 would pass the top by 4 and stays at kMax, while kMax + kMin fits and must
    // give exactly -1.
    const Case cases[] = {{kMax, 1, kMax}, {kMax - 5, 9, kMax}, {kMin, -1, kMin}, {kMax, kMin, -1}, {2, 3, 5}};
    for (const Case& c : cases) EXPECT_EQ(Balances::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;

    // Adding 9 would overshoot by 6; both the returned and the stored value must be clamped.
    profile->setInt(Balances::COINS, kMax - 3);
    EXPECT_EQ(Balances::add(*profile, Balances::COINS, 9), kMax);
    EXPECT_EQ(profile->getInt(Balances::COINS, 0), kMax);
}

}  // namespace
}  // namespace gloom

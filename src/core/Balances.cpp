/*
 * Reads and changes integer balances in the profile, with a starting value standing in for a key
 * until something is stored. add() reads through get(), so adding 2 to absent keys stores 7, not
 * 2.
 */
#include "core/Balances.h"

#include <array>
#include <limits>

#include "platform/services/ProfileStore.h"

namespace gloom {

namespace {

constexpr std::array<const char*, 4> kBalances{Balances::COINS, Balances::KEYS, Balances::CHEST, Balances::HEART};

}  // namespace

int Balances::starting(const std::string& key) {
    if (key == KEYS) return 5;
    if (key == CHEST) return 1;
    if (key == HEART) return 5;
    return 0;
}

int Balances::get(const ProfileStore& profile, const std::string& key) {
    return profile.getInt(key, starting(key));
}

int Balances::add(ProfileStore& profile, const std::string& key, int amount) {
    const int value = saturatingAdd(get(profile, key), amount);
    profile.setInt(key, value);
    return value;
}

int Balances::saturatingAdd(int a, int b) {
    // The sum is made in a wider type, so 2147483647 + 1 can be seen to exceed the limit and is
    // cut back to 2147483647.
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void Balances::giveStartingGift(ProfileStore& profile) {
    if (profile.getInt(GIFT, 0) == 1) return;
    profile.transaction([&] {
        for (const char* key : kBalances) {
            // The test is for presence, not value: a balance stored as 0 stays 0.
            if (!profile.contains(key)) profile.setInt(key, starting(key));
        }
        profile.setInt(GIFT, 1);
    });
}

}  // namespace gloom

#pragma once
// The profile's four balances ("Coins", "Keys", "Chest", "Heart") and the one starting value of each:
// every reader and writer of a balance goes through here, so the chest screen, the revival, the run's
// end and the quest rewards all count from the same number. A new profile starts with a gift (5 keys,
// 1 chest and 5 hearts), stored once, in one transaction, the first time the game opens the profile.
// Sums saturate at the int limits instead of wrapping.

#include <string>

namespace gloom {

class ProfileStore;

class Balances {
public:
    static constexpr const char* COINS = "Coins";
    static constexpr const char* KEYS = "Keys";
    static constexpr const char* CHEST = "Chest";
    static constexpr const char* HEART = "Heart";
    static constexpr const char* GIFT = "Gift";  // 1 once the starting gift has been stored

    // The value a balance has before anything was stored: 0 coins, 5 keys, 1 chest, 5 hearts; 0 for
    // any other key.
    static int starting(const std::string& key);
    // The stored balance, or its starting value.
    static int get(const ProfileStore& profile, const std::string& key);
    // Stores balance + amount, saturated. Group several changes with ProfileStore::transaction.
    static int add(ProfileStore& profile, const std::string& key, int amount);
    // a + b without wrapping: clamped to the int range.
    static int saturatingAdd(int a, int b);
    // A profile that has never had the gift gets every absent balance stored at its starting value,
    // in one transaction; balances already stored stay as they are.
    static void giveStartingGift(ProfileStore& profile);
};

}  // namespace gloom

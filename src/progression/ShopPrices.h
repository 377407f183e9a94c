#pragma once
// The shop's price table and its item numbering: three kinds (payment index 0 explosions,
// 1 environments, 2 players), each item's price in coins, the profile key that marks it owned and the
// items that show as owned on a fresh profile.

#include <array>
#include <string>
#include <vector>

namespace gloom {

class ShopPrices {
public:
    static constexpr int kExplosions = 0;
    static constexpr int kEnvironments = 1;
    static constexpr int kPlayers = 2;

    // costs[kind][item], built fresh for each shop.
    static std::array<std::vector<int>, 3> costs();
    static int itemCount(int kind);  // 6, 9, 11
    // "X", "E" or "P" followed by the item index.
    static std::string ownedKey(int kind, int item);
    // The default of the lock display's read: explosion 0, player 0, environments 0 and 2.
    static bool ownedByDefault(int kind, int item);
};

}  // namespace gloom

#pragma once
// The shop's price table and its item numbering: three kinds (payment index 0 explosions,
// 1 environments, 2 players), each item's price in coins, the profile keys that mark it owned and
// chosen, the items that show as owned on a fresh profile, and the free ones.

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
    // The key of the chosen item of a kind: "Explosion", "Lvl" or "Player".
    static const char* chosenKey(int kind);
    // The stroke numbering of TabManager::selectItem: 0 explosions, 1 players, 2 environments.
    static int strokeKind(int kind);
    // The default of the lock display's read: explosion 0, player 0, environments 0 and 2.
    static bool ownedByDefault(int kind, int item);
    // Environments 0 and 1 are never sold: every environment tap marks them owned.
    static bool neverSold(int kind, int item);
    // Costs nothing: a price of 0, or never sold. A free item shows no lock and is taken by a tap.
    static bool isFree(int kind, int item);
};

}  // namespace gloom

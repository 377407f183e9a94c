/*
 * Answers the shop's questions about an item from fixed tables, addressed by kind and item index.
 * A row in costs and the count in itemCount must grow together, because isFree checks an index
 * against the count and then reads the row.
 */
#include "progression/ShopPrices.h"

namespace gloom {

std::array<std::vector<int>, 3> ShopPrices::costs() {
    return {{
        {0, 100, 200, 300, 700, 800},
        {0, 250, 0, 300, 400, 500, 1000, 200, 2500},
        {0, 100, 200, 300, 500, 700, 1000, 0, 2000, 2500, 0},
    }};
}

int ShopPrices::itemCount(int kind) {
    switch (kind) {
        case kExplosions:
            return 6;
        case kEnvironments:
            return 9;
        case kPlayers:
            return 11;
        default:
            return 0;
    }
}

std::string ShopPrices::ownedKey(int kind, int item) {
    const char* prefix = kind == kExplosions ? "X" : (kind == kEnvironments ? "E" : "P");
    return prefix + std::to_string(item);
}

const char* ShopPrices::chosenKey(int kind) {
    if (kind == kExplosions) return "Explosion";
    if (kind == kEnvironments) return "Lvl";
    return "Player";
}

// Players and environments trade places between the two numberings: kind 1 becomes stroke 2 and
// kind 2 becomes stroke 1.
int ShopPrices::strokeKind(int kind) {
    if (kind == kExplosions) return 0;
    if (kind == kEnvironments) return 2;
    return 1;
}

bool ShopPrices::ownedByDefault(int kind, int item) {
    if (kind == kEnvironments) return item == 0 || item == 2;
    return item == 0;
}

bool ShopPrices::neverSold(int kind, int item) {
    return kind == kEnvironments && (item == 0 || item == 1);
}

bool ShopPrices::isFree(int kind, int item) {
    // Tested before the price, because environment 1 carries a price of 250 in the table and still
    // counts as free.
    if (neverSold(kind, item)) return true;
    if (kind < 0 || kind > 2 || item < 0 || item >= itemCount(kind)) return false;
    return costs()[static_cast<std::size_t>(kind)][static_cast<std::size_t>(item)] == 0;
}

}  // namespace gloom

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

bool ShopPrices::ownedByDefault(int kind, int item) {
    if (kind == kEnvironments) return item == 0 || item == 2;
    return item == 0;
}

}  // namespace gloom

#include "progression/ItemPriceTag.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Text.h"
#include "progression/ShopPrices.h"

namespace gloom {

namespace {

const char* chosenKey(int kind) {
    if (kind == ShopPrices::kExplosions) return "Explosion";
    if (kind == ShopPrices::kEnvironments) return "Lvl";
    return "Player";
}

}  // namespace

std::string ItemPriceTag::wording(const ProfileStore& profile, int kind, int index) {
    if (profile.getInt(chosenKey(kind), 0) == index) return CHOSEN;
    const int owned =
        profile.getInt(ShopPrices::ownedKey(kind, index), ShopPrices::ownedByDefault(kind, index) ? 1 : 0);
    if (owned != 0) return OWNED;
    if (ShopPrices::isFree(kind, index)) return FREE;
    const auto costs = ShopPrices::costs();
    if (kind < 0 || kind > 2 || index < 0 || index >= static_cast<int>(costs[static_cast<std::size_t>(kind)].size()))
        return {};
    return std::to_string(costs[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)]);
}

void ItemPriceTag::update() {
    const ProfileStore* profile = scene().engine().tryService<ProfileStore>();
    Text* text = label.get();
    if (!profile || !text) return;
    const std::string now = wording(*profile, kind, index);
    const bool isPrice = now != CHOSEN && now != OWNED && now != FREE;
    // The coin follows the words even when something else showed it.
    if (SceneObject* c = coin.get(); c && c->activeSelf() != isPrice) c->setActive(isPrice);
    if (now == text->text) return;
    text->text = now;
    text->color = now == CHOSEN || now == FREE ? markColor : priceColor;
}

}  // namespace gloom

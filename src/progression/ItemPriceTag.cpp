/*
 * Works out on each update whether the item is chosen, owned, free or for sale, from the profile
 * and the shop's tables. The result is compared with what was last shown, and the text and colour
 * are written only when it differs. The coin is checked every time, apart from that comparison.
 */
#include "progression/ItemPriceTag.h"

#include <string>

#include "frontend/Words.h"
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

std::optional<Word> ItemPriceTag::standing(const ProfileStore& profile, int kind, int index) {
    // Tested first, so a chosen item never reads as owned. With no stored choice the default 0
    // makes item 0 the chosen one.
    if (profile.getInt(chosenKey(kind), 0) == index) return Word::Chosen;
    // The shop's default counts only while the profile has no value for the item; a stored 0 means
    // not owned.
    const int owned =
        profile.getInt(ShopPrices::ownedKey(kind, index), ShopPrices::ownedByDefault(kind, index) ? 1 : 0);
    if (owned != 0) return Word::Owned;
    if (ShopPrices::isFree(kind, index)) return Word::Free;
    return std::nullopt;
}

int ItemPriceTag::price(int kind, int index) {
    const auto costs = ShopPrices::costs();
    // The range is checked before the casts, since a negative index would turn into a huge
    // unsigned one.
    if (kind < 0 || kind > 2 || index < 0 || index >= static_cast<int>(costs[static_cast<std::size_t>(kind)].size()))
        return -1;
    return costs[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)];
}

void ItemPriceTag::update() {
    const ProfileStore* profile = scene().engine().tryService<ProfileStore>();
    Text* text = label.get();
    if (!profile || !text) return;
    const Shown now{standing(*profile, kind, index), price(kind, index)};
    // The coin follows the words even when something else showed it.
    if (SceneObject* c = coin.get(); c && c->activeSelf() != !now.standing) c->setActive(!now.standing);
    if (shown_ == now) return;
    shown_ = now;
    if (now.standing) {
        Words::show(*text, *now.standing);  // it follows a change of language by itself
    } else {
        Words::showPlain(*text, now.price >= 0 ? std::to_string(now.price) : std::string());
    }
    text->color = now.standing == Word::Chosen || now.standing == Word::Free ? markColor : priceColor;
}

}  // namespace gloom

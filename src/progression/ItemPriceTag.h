#pragma once
// The tag under a shop item that says where the item stands, kept up to date as the player buys and
// chooses: "CHOSEN" for the item in use, "OWNED" for another owned one, "FREE" for a free one not taken
// yet (each in the player's language), and otherwise its price beside a coin.

#include <optional>

#include "frontend/Word.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Vector.h"

namespace gloom {

class ProfileStore;
class Text;

class ItemPriceTag : public Component {
public:
    int kind = 0;   // ShopPrices' payment kind
    int index = 0;  // the item
    Ref<Text> label;
    Ref<SceneObject> coin;                   // shown with a price only
    Color priceColor = Color::white();       // a price and "OWNED"
    Color markColor{1.0f, 0.82f, 0.25f, 1};  // "CHOSEN" and "FREE"

    void update() override;

    // The words of the tag for the item on this profile (Word::Chosen, Owned or Free), or nothing when
    // it shows the item's price.
    static std::optional<Word> standing(const ProfileStore& profile, int kind, int index);
    // The item's price in coins; -1 for an item the shop does not have.
    static int price(int kind, int index);

private:
    struct Shown {
        std::optional<Word> standing;
        int price = 0;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

}  // namespace gloom

#pragma once
// The tag under a shop item that says where the item stands, kept up to date as the player buys and
// chooses: "CHOSEN" for the item in use, "OWNED" for another owned one, "FREE" for a free one not taken
// yet, and otherwise its price beside a coin.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Vector.h"

namespace gloom {

class ProfileStore;
class Text;

class ItemPriceTag : public Component {
public:
    static constexpr const char* CHOSEN = "CHOSEN";
    static constexpr const char* OWNED = "OWNED";
    static constexpr const char* FREE = "FREE";

    int kind = 0;   // ShopPrices' payment kind
    int index = 0;  // the item
    Ref<Text> label;
    Ref<SceneObject> coin;                   // shown with a price only
    Color priceColor = Color::white();       // a price and "OWNED"
    Color markColor{1.0f, 0.82f, 0.25f, 1};  // "CHOSEN" and "FREE"

    void update() override;

    // What the tag says for the item on this profile.
    static std::string wording(const ProfileStore& profile, int kind, int index);
};

}  // namespace gloom

#pragma once
// A side wall: placed on its screen edge when it starts, then kept at the player's height every
// frame. Once the player is gone (game over) it writes a warning and switches itself off.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class BorderMovement : public Component {
public:
    enum class i { left = 0, right = 1 };

    static constexpr const char* kMissingPlayer = "The script has been disabled due to a Missing reference (player)";

    Ref<SceneObject> player;
    i pos = i::left;

    void start() override;
    void update() override;
};

}  // namespace gloom

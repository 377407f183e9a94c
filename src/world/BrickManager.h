#pragma once
// A brick of the climb: when it starts it takes the environment's brick colour (the first switch
// colour of the BgManager on the main camera) and, in environments with the different-brick flag,
// its alternative sprite at 1.5 times its scale.

#include "platform/object/Component.h"
#include "platform/render/Sprite.h"

namespace gloom {

class BgManager;

class BrickManager : public Component {
public:
    SpriteRef extra;  // the alternative look

    void start() override;

    // The BgManager on the scene's main camera, or null.
    static BgManager* environment(Scene& scene);
};

}  // namespace gloom

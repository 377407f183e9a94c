#pragma once
// A decoration that floats 4.5 units above the main camera: it leaves its parent when it starts, then
// every physics step closes a random share of the gap to that height (its x and z stay).

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class RainbowCloud : public Component {
public:
    static constexpr float kHeightAboveCamera = 4.5f;

    Ref<SceneObject> target;  // the main camera, found when it starts
    float smoothSpeed = 45;   // drawn again from 30..49 every physics step

    void start() override;
    void fixedUpdate() override;
};

}  // namespace gloom

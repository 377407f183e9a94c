#pragma once
// Keeps its object unturned in the world every frame, whatever its parent's rotation.

#include "platform/object/Component.h"

namespace gloom {

class IgnoreParentRotatino : public Component {
public:
    void update() override;
};

}  // namespace gloom

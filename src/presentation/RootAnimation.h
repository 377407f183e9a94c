#pragma once
// Grows a chain of objects one level per frame: a frame after it starts its own object's scale becomes
// 1, then each frame the next object down the chain of first children, until one has no children.

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace gloom {

class RootAnimation : public Component {
public:
    void start() override;

private:
    Routine grow();
};

}  // namespace gloom

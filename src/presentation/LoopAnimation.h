#pragma once
// Sweeps its object's local position back and forth forever from where it started: t runs from 0 up to
// `loopTime` by the scaled frame time and back down to 0, and the position is the start position plus
// (posX, posY, posZ) evaluated at t / loopTime.

#include "platform/anim/AnimationCurve.h"
#include "platform/object/Component.h"
#include "platform/object/Vector.h"
#include "platform/routine/Routine.h"

namespace gloom {

class LoopAnimation : public Component {
public:
    AnimationCurve posX;
    AnimationCurve posY;
    AnimationCurve posZ;
    float loopTime = 1;
    Vec3 startPosition;

    void start() override;

private:
    Routine sweep();
    void place(float t);
};

}  // namespace gloom

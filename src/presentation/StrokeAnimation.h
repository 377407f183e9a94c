#pragma once
// The selection outline of a shop item: animationOn() fills the outline's image in from its current
// fill at 1.5 per second of scaled time until the count passes 1.1; animationOff() empties it until the
// count passes -0.1 (about 0.73 s from full).

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace gloom {

class UiImage;

class StrokeAnimation : public Component {
public:
    static constexpr float kSpeed = 1.5f;
    static constexpr float kUpperLimit = 1.1f;
    static constexpr float kLowerLimit = -0.1f;

    Ref<UiImage> image;

    void start() override;

    RoutineHandle animationOn();   // fill-in
    RoutineHandle animationOff();  // fill-out

    Routine fillIn();
    Routine fillOut();

private:
    UiImage* fetch();
};

}  // namespace gloom

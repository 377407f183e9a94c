#pragma once
// Makes one of two eye objects vanish for a split second now and then: wait 0.5 to 2 s, hide one of the
// two at random, show it again 0.05 to 0.15 s later, and so on (scaled time).

#include <array>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace gloom {

class SceneObject;

class EyeManager : public Component {
public:
    std::array<Ref<SceneObject>, 2> eyes;

    void start() override;

private:
    Routine flicker();
};

}  // namespace gloom

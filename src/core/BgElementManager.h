#pragma once
// Places a pair of background elements just inside the screen's left and right edges, read from the
// main camera's CameraFollow (which therefore has to start first: build the camera before this).

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class BgElementManager : public Component {
public:
    Ref<SceneObject> l;
    Ref<SceneObject> r;
    float offset = 1.4f;

    void start() override;
};

}  // namespace gloom

#pragma once
// Keeps the main camera on the climbing blob. Every physics step the camera closes the fraction
// d / smoothSpeed of the distance d to its aim (all of it once d reaches smoothSpeed): the aim is the
// player's height + 1 on the centre line, or, when moveEverywhere is on, the player's x (kept within
// [-1, 1]) and height; offset is added to either.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Vector.h"

namespace gloom {

class Camera;

class CameraFollow : public Component {
public:
    static constexpr float kSmoothSpeed = 35;
    static constexpr float kZoomedSmoothSpeed = 2;
    static constexpr float kOrthographicSize = 5;
    static constexpr float kZoomedOrthographicSize = 3;

    Ref<SceneObject> target;
    float smoothSpeed = kSmoothSpeed;
    Vec2 offset{};
    bool moveEverywhere = false;
    // World points of the screen's bottom-left and bottom-right corners, taken when it starts.
    Vec3 l{};
    Vec3 r{};

    void start() override;
    void fixedUpdate() override;

    // The superpower's view: true zooms in and follows freely, false restores the normal view.
    void zoomAndFollow(bool active);

    // Where the camera heads for the target's current position.
    Vec2 aim(Vec3 targetPosition) const;

private:
    Camera* camera() const;  // the scene's main camera, else the one on this object
};

}  // namespace gloom

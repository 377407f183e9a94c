#pragma once
// An object that starts to fall when the player touches it: a player ("Arm") entering its trigger
// sets its rigid body's gravity scale to 0.5. Every entry writes "oinin" to the log.

#include "platform/object/Component.h"

namespace gloom {

class FallingObj : public Component {
public:
    static constexpr float FALLING_GRAVITY_SCALE = 0.5f;

    void onTriggerEnter(Collider2D& other) override;
    // While the run's hazards are frozen the object stops where it is and falls on afterwards.
    void update() override;

private:
    bool held_ = false;
    float heldGravityScale_ = 0;
};

}  // namespace gloom

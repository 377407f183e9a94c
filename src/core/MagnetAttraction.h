#pragma once
// On coin and explosion pickups: while the matching magnet of the player is on, the pickup flies to
// the player at `time` x 0.25 units per second of scaled time.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class PlayerManager;

class MagnetAttraction : public Component {
public:
    Ref<PlayerManager> player;  // of the object named "Player", found when the component starts
    float time = 8;             // speed factor

    void start() override;
    void update() override;
};

}  // namespace gloom

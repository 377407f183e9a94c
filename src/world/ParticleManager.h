#pragma once
// A particle hazard: when the particles of the effect on its object report a trigger event (its
// trigger list is content), the run ends at once unless the shield is on: gameOver(true, true).

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class PlayerManager;

class ParticleManager : public Component {
public:
    Ref<PlayerManager> player;  // the PlayerManager of the object named "Player", found when it starts

    void start() override;
    void onParticleTrigger() override;
    // While the run's hazards are frozen the stream pauses where it is.
    void update() override;

private:
    bool held_ = false;  // paused by the freeze
};

}  // namespace gloom

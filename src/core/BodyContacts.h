#pragma once
// The blob's contact handler, on the player's object beside its SoftBody and PlayerManager: every
// trigger the blob touches (on the first step of the overlap and on each step while it lasts) acts by
// its tag: pickups are counted, power-ups start, hazards hit. Every frame the blob is also pulled
// toward holes within 4 units, and a glitch glass runs the camera glitch routine.
//
// Sound sources of the player's object, in order: 0 explosion, 1 jump track, 2 key, 3 chest, 4 coin.
// The main camera's sources: 2 a ghost destroyed, 3 a destroying hit.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace gloom {

class AudioSource;
class Collider2D;
class PlayerManager;
class SoftBody;

class BodyContacts : public Component {
public:
    static constexpr float HOLE_RANGE = 4;

    void start() override;
    void update() override;  // the hole pull
    void onTriggerEnter(Collider2D& other) override { triggered(&other); }
    void onTriggerStay(Collider2D& other) override { triggered(&other); }
    void onDestroy() override;

    // The contact handler; nothing happens for a missing collider.
    void triggered(Collider2D* coll);
    Routine glitchCamera();

    bool glitchActive() const { return glitchOn_; }

private:
    void hazardHit(Collider2D& coll, PlayerManager& p);
    void playSound(int index);
    void setGlitch(bool enabled, float amount);

    std::vector<Ref<AudioSource>> sounds_;
    bool glitchOn_ = false;
};

}  // namespace gloom

#pragma once
// Flashes the blob when it is hurt: whenever the life of the PlayerManager on the same object drops, the
// blob's colour turns to `flashColor` and back kFlashes times (kOnSeconds tinted, kOffSeconds plain,
// real time, so a hit that pauses the run still shows). A flash that comes while one is showing starts
// it over. Only the drawing colour changes.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class PlayerManager;
class SoftBodySpriteLink;

class HitFlash : public Component {
public:
    static constexpr int kFlashes = 2;
    static constexpr float kOnSeconds = 0.08f;
    static constexpr float kOffSeconds = 0.07f;

    Color flashColor{1.0f, 0.32f, 0.36f, 1};
    Ref<PlayerManager> player;     // found on the same object when not set
    Ref<SoftBodySpriteLink> link;  // likewise

    void start() override;
    void update() override;

    // Starts a flash now.
    void flash();
    int flashCount() const { return flashes_; }  // flashes started so far

private:
    Routine blink();
    void tint(bool on);

    float lastLife_ = 0;
    int flashes_ = 0;
    Color plain_ = Color::white();
    RoutineHandle running_;
};

}  // namespace gloom

#pragma once
// An electric wall across the whole screen width. When it starts it puts its end pieces on the
// screen's edges and stretches its lightning and its box collider between them; then it switches on
// and off every 3 seconds of scaled time, the two energy bars filling from empty to full in each
// phase. The box collider is enabled only while the wall is on; whether it starts on is content
// (whether `thunder` is shown at the start).

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/routine/Routine.h"

namespace gloom {

class ParticleSystem;
class UiImage;

class HElectify : public Component {
public:
    static constexpr float PHASE = 3;  // seconds of each phase

    Ref<SceneObject> brickL;
    Ref<SceneObject> brickR;
    Ref<ParticleSystem> thunder;
    Ref<ParticleSystem> thunder2;
    Ref<UiImage> energy1;
    Ref<UiImage> energy2;

    void start() override;

    // Whether the wall is on now (its lightning shown).
    bool isOn() const;

private:
    Routine alternate();
    void toggle();
};

}  // namespace gloom

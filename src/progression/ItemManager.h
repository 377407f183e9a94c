#pragma once
// One shop item button: a tap pulses the item (it grows a little and comes back to exactly its size,
// however fast it is tapped) and then chooses it when it is owned or offers it for sale (explosions,
// players, environments). A player item blinks its eyes now and then.

#include <optional>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class TabManager;
class UiImage;

class ItemManager : public Component {
public:
    Ref<TabManager> tabManager;
    bool isPlayer = false;
    Ref<UiImage> image;
    SpriteRef close;
    SpriteRef open;  // the picture's sprite when the component starts

    void start() override;

    void selectExplosion(int i);
    void selectPlayer(int i);
    void OpenEnvironment(int i);

private:
    void startPulse();
    Routine pulse(Vec3 base);
    Routine blink();

    std::optional<Vec3> restingScale_;  // the item's own size, taken at its first pulse
    RoutineHandle pulse_;
};

}  // namespace gloom

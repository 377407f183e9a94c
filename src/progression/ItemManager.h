#pragma once
// One shop item button: a tap pulses the item and then chooses it when it is owned or offers it for
// sale (explosions, players, environments). A player item blinks its eyes now and then.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"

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
    Routine pulse();
    Routine blink();
};

}  // namespace gloom

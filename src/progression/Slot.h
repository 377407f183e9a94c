#pragma once
// One reel of the chest screen's slot strip: set() shows a random picture, spin() runs the reel down
// for five seconds, speeding up during the first half second and slowing during the last.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Sprite.h"

namespace gloom {

class RectTransform;
class UiImage;

class Slot : public Component {
public:
    std::vector<SpriteRef> sprites;
    Ref<UiImage> sprite;
    int value = 0;

    void start() override;
    void set();
    void spin();

private:
    Routine spinning();
    Ref<RectTransform> rect_;
};

}  // namespace gloom

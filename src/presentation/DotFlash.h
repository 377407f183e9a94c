#pragma once
// Blinks an element endlessly in real time (it goes on while the game is paused): 0.5 s shown, 0.5 s
// hidden. The element is `image` when set, else `text`. Starts whenever the component is enabled.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace gloom {

class Text;
class UiImage;

class DotFlash : public Component {
public:
    static constexpr float kPhase = 0.5f;

    Ref<UiImage> image;
    Ref<Text> text;

    void onEnable() override;

private:
    Routine flash();
    void show(bool visible);
};

}  // namespace gloom

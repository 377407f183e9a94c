/*
 * Turns each frame's scaled duration into the text of a label, with rateText() doing the rounding.
 */
#include "presentation/FrameRate.h"

#include "core/GameRules.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

namespace gloom {

void FrameRate::start() {
    // Replaces whatever was assigned to `text`; without a Text on the object, update() does
    // nothing.
    text = object().getComponent<Text>();
}

void FrameRate::update() {
    Text* label = text.get();
    float dt = scene().time().deltaTime();
    if (!label || dt <= 0) return;
    label->text = rateText(1.0f / dt);
}

std::string FrameRate::rateText(float framesPerSecond) {
    return formatDecimal(roundHalfEven(framesPerSecond));
}

}  // namespace gloom

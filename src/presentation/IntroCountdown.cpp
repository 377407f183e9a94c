/*
 * Derives the label's text, scale and opacity from the level clock each frame and keeps no
 * progress of its own.
 */
#include "presentation/IntroCountdown.h"

#include <cmath>
#include <string>

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

namespace gloom {

int IntroCountdown::numberAt(float remaining, int count) {
    if (!(remaining > 0) || remaining > static_cast<float>(count)) return 0;
    // With a count of 3, 2.4 s left gives 3, 2.0 gives 2, and 3.1 is still outside and gives 0.
    return static_cast<int>(std::ceil(remaining));
}

void IntroCountdown::update() {
    Text* text = label.get();
    if (!text) return;
    const float remaining = endsAt - scene().time().timeSinceLevelLoad();
    const int n = numberAt(remaining, from);
    const std::string shown = n > 0 ? std::to_string(n) : "";
    if (text->text != shown) text->text = shown;
    // Each number comes in large and settles within its second.
    const float left = n > 0 ? remaining - static_cast<float>(n - 1) : 0;
    // `left` falls from 1 to 0 during each number. At 2.5 s remaining it is 0.5, so the scale is
    // 1.0875 and the alpha 0.9.
    const float k = 1 + kPop * left * left;
    text->object().transform().setLocalScale({k, k, 1});
    text->color.a = n > 0 ? std::min(1.0f, 0.4f + left) : 0;
}

}  // namespace gloom

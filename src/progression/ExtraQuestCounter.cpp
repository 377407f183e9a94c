/*
 * Opens and shuts a panel by changing its width: a message starts the slide-wait-slide routine
 * unless one is running, and sets the text either way.
 */
#include "progression/ExtraQuestCounter.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gloom {

void ExtraQuestCounter::awake() {
    if (auto* rect = object().getComponent<RectTransform>()) panelRect = *rect;
}

void ExtraQuestCounter::setString(const std::string& text) {
    if (!isRoutineRunning(animationInstance_)) animationInstance_ = startRoutine(run());
    if (txt) txt->text = text;
}

Routine ExtraQuestCounter::run() {
    co_await slideWidth(panelRect, scene().time(), WIDTH);
    co_await waitSeconds(DELAY);
    co_await slideWidth(panelRect, scene().time(), 0);
    animationInstance_ = {};
}

Routine ExtraQuestCounter::slideWidth(Ref<RectTransform> rect, Time& time, float target) {
    float p = 0;
    while (true) {
        p += time.deltaTime() / 2;
        if (rect) {
            const float w = rect->width();
            // With half-second frames p is 0.25, 0.5, 0.75, 1, so a panel at 0 goes to 115, 287.5,
            // about 417 and 460. The cap at 1 stops a long frame from overshooting.
            rect->setWidth(w + (target - w) * std::min(p, ANIM_TIME));
        }
        co_await endOfFrame();
        if (p >= ANIM_TIME) break;
    }
}

}  // namespace gloom

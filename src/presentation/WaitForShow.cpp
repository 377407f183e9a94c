/*
 * Schedules a single delayed call, which looks up the button when it fires rather than at start.
 */
#include "presentation/WaitForShow.h"

#include "platform/object/SceneObject.h"
#include "platform/ui/Button.h"

namespace gloom {

void WaitForShow::start() {
    invoke(
        [this] {
            if (auto* button = object().getComponent<Button>()) button->interactable = true;
        },
        kDelay);
}

}  // namespace gloom

/*
 * Runs an endless routine that alternately disables and enables the chosen element, waiting first,
 * so the element keeps its present state for the opening phase.
 */
#include "presentation/DotFlash.h"

#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void DotFlash::onEnable() {
    startRoutine(flash());
}

Routine DotFlash::flash() {
    for (;;) {
        co_await waitRealSeconds(kPhase);
        show(false);
        co_await waitRealSeconds(kPhase);
        show(true);
    }
}

void DotFlash::show(bool visible) {
    if (UiImage* i = image.get()) {
        i->setEnabled(visible);
    } else if (Text* t = text.get()) {
        t->setEnabled(visible);
    }
}

}  // namespace gloom

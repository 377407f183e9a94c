/*
 * Runs the fill as routines that keep their own count in a local variable and write it to the
 * image once a frame. The image reference is refreshed when a fill-in starts, and again in either
 * direction whenever it is found empty.
 */
#include "presentation/StrokeAnimation.h"

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void StrokeAnimation::start() {
    fetch();
}

UiImage* StrokeAnimation::fetch() {
    image = object().getComponent<UiImage>();
    return image.get();
}

RoutineHandle StrokeAnimation::animationOn() {
    return startRoutine(fillIn());
}

RoutineHandle StrokeAnimation::animationOff() {
    return startRoutine(fillOut());
}

Routine StrokeAnimation::fillIn() {
    UiImage* img = fetch();
    float f = img ? img->fillAmount() : 0.0f;
    // The count, not the image's fill, decides the end: from 0 it takes about 0.73 s to pass 1.1.
    while (f <= kUpperLimit) {
        if (UiImage* i = image.get()) {
            i->setFillAmount(f);
            f += kSpeed * scene().time().deltaTime();
        } else {
            // The count stands still until an image is found, so no part of the fill is lost.
            fetch();  // the step is skipped
        }
        co_await nextFrame();
    }
}

Routine StrokeAnimation::fillOut() {
    UiImage* img = image.get() ? image.get() : fetch();
    float f = img ? img->fillAmount() : 0.0f;
    while (f >= kLowerLimit) {
        if (UiImage* i = image.get()) {
            i->setFillAmount(f);
            f -= kSpeed * scene().time().deltaTime();
        } else {
            fetch();
        }
        co_await nextFrame();
    }
}

}  // namespace gloom

/*
 * Steps eye sprites through nested routines: blinkTimer() ticks at random intervals and starts
 * selector(), which awaits one pattern built from closeTo() and openFrom(), and these hand single
 * frames to show(). The ticks share the `blinking` flag, set for the length of a pattern. begin()
 * has to clear it, because a routine ended midway never reaches the line that does, and each later
 * tick would then be skipped.
 */
#include "presentation/EyeBlink.h"

#include "platform/object/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/services/Random.h"
#include "platform/ui/UiImage.h"

namespace gloom {

namespace {
constexpr int kAll = -1;
}

void EyeBlink::start() {
    // Until this is set onEnable() does nothing, so an enable that comes before start() does not
    // add a second timer.
    started_ = true;
    begin();
}

void EyeBlink::onEnable() {
    // Hidden and shown again (a panel that comes back), the eyes blink on: hiding ended the routines,
    // a pattern included.
    if (started_) begin();
}

void EyeBlink::begin() {
    blinking = false;
    if ((renderers.empty() && images.empty()) || sprites.empty()) return;
    startRoutine(blinkTimer());
}

Routine EyeBlink::blinkTimer() {
    for (;;) {
        // Started, not awaited: the interval runs from tick to tick, however long the pattern
        // takes.
        startRoutine(selector());
        co_await waitSeconds(scene().random().range(minBlinkFrequency, maxBlinkFrequency));
    }
}

Routine EyeBlink::selector() {
    if (blinking) co_return;  // a pattern is still running: this tick is skipped
    blinking = true;
    ++patterns_;
    co_await pattern(scene().random().range(1, 4));
    blinking = false;
}

Routine EyeBlink::pattern(int number) {
    // With four sprites `last` is 3: pattern 1 shows frames 1, 2, 3, then 2, 1, 0, while the other
    // two stop closing at frame 2 and open through 1 and 0.
    const int last = static_cast<int>(sprites.size()) - 1;
    if (number == 1) {
        co_await closeTo(last);
        co_await openFrom(last - 1, kAll);
    } else if (number == 2) {
        co_await closeTo(last - 1);
        co_await waitSeconds(kHoldSeconds);
        co_await openFrom(last - 2, kAll);
    } else {
        co_await closeTo(last - 1);
        co_await waitSeconds(kHoldSeconds);
        co_await openFrom(last - 2, 1);
        co_await waitSeconds(kHoldSeconds);
        co_await openFrom(last - 2, 0);
    }
}

Routine EyeBlink::closeTo(int last) {
    for (int f = 1; f <= last; ++f) {
        show(f, kAll);
        co_await waitSeconds(frameDelay);
    }
}

Routine EyeBlink::openFrom(int first, int onlyRenderer) {
    for (int f = first; f >= 0; --f) {
        show(f, onlyRenderer);
        co_await waitSeconds(frameDelay);
    }
}

void EyeBlink::show(int frame, int onlyRenderer) {
    // k runs over both lists as one: with two renderers and one image, k = 2 is images[0].
    if (frame < 0 || frame >= static_cast<int>(sprites.size())) return;
    const int drawn = static_cast<int>(renderers.size());
    for (int k = 0; k < drawn + static_cast<int>(images.size()); ++k) {
        if (onlyRenderer != kAll && k != onlyRenderer) continue;
        if (k < drawn) {
            if (SpriteRenderer* r = renderers[k].get()) r->sprite = sprites[frame];
        } else if (UiImage* i = images[k - drawn].get()) {
            i->sprite = sprites[frame];
        }
    }
}

}  // namespace gloom

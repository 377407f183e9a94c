/*
 * Picks a reel's random picture and moves its rect down in a routine that advances once a frame.
 * The two are independent: spinning changes neither the value nor the picture.
 */
#include "progression/Slot.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void Slot::start() {
    rect_ = object().getComponent<RectTransform>();
}

void Slot::set() {
    if (sprites.empty()) return;
    value = scene().random().range(0, static_cast<int>(sprites.size()));
    if (sprite) sprite->sprite = sprites[static_cast<std::size_t>(value)];
}

void Slot::spin() {
    startRoutine(spinning());
}

Routine Slot::spinning() {
    // Covers a spin that begins before start has fetched the rect.
    if (!rect_) rect_ = object().getComponent<RectTransform>();
    float speed = 0.5f;
    float time = 0;
    while (time < 5) {
        if (time < 0.5f) {
            speed *= 1.3f;
        } else if (time > 4.5f) {
            speed /= 1.3f;
        }
        float dt = scene().time().deltaTime();
        if (rect_) {
            Vec2 p = rect_->anchoredPosition();
            // Below -200 the reel spends one frame jumping to 300 instead of moving, which makes
            // the strip seem endless; x is kept.
            if (p.y < -200) {
                rect_->setAnchoredPosition({p.x, 300});
            } else {
                rect_->setAnchoredPosition({p.x, p.y - dt * speed});
            }
        }
        time += dt;
        co_await endOfFrame();
    }
}

}  // namespace gloom

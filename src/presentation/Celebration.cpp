/*
 * Turns each celebration into a set of short-lived child images that one routine moves along
 * computed paths. update() compares the watched text with the last message seen and calls play(),
 * which counts the burst, sounds and starts burst(); that routine builds the pieces, places them
 * once a frame and destroys them. Each burst keeps its pieces in a local list, so overlapping
 * bursts share only the counters. play() raises the count before starting the routine because
 * burst() reads it for its turn.
 */
#include "presentation/Celebration.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

namespace {

// About 137.5 degrees. Stepping by it fills the circle evenly for any `count`, so changing the
// number of pieces needs no new angle.
constexpr float kGoldenAngle = 2.39996323f;  // radians

// A repeatable fraction 0..1 for piece k (its own speed, spin and tint).
float spread(int k, float salt) {
    // The large factor makes the low digits of the sine decide the fraction. Subtracting the floor
    // keeps it in range for negative values too: -2.3 gives 0.7. In burst(), salt 1 varies the
    // size, 2 the pace and 3 the spin.
    const float x = std::sin(static_cast<float>(k) * 12.9898f + salt * 78.233f) * 43758.5453f;
    return x - std::floor(x);
}

struct Piece {
    Ref<SceneObject> object;
    Ref<UiImage> image;
    Vec2 velocity;
    float spin;
};

}  // namespace

void Celebration::start() {
    if (!sound) sound = object().getComponent<AudioSource>();
    // The text already there counts as seen, so the message the scene opens with does not
    // celebrate.
    if (Text* t = watched.get()) lastMessage_ = t->text;
}

void Celebration::update() {
    Text* t = watched.get();
    if (!t || t->text == lastMessage_) return;
    // Stored even when empty, so a message that is cleared and then written again with the same
    // words celebrates again.
    lastMessage_ = t->text;
    if (!lastMessage_.empty()) play();
}

void Celebration::play() {
    ++celebrations_;
    if (AudioSource* s = sound.get()) s->play();
    startRoutine(burst());
}

Routine Celebration::burst() {
    std::vector<Piece> pieces;
    const float turn = static_cast<float>(celebrations_) * 0.7f;  // each burst a little turned
    for (int k = 0; k < count; ++k) {
        SceneObject& o = object().createChild("confetti");
        auto& rect = o.addComponent<RectTransform>();
        // 0.7 to 1.3 times `size`: 42 to 78 units at the default 60.
        const float across = size * (0.7f + 0.6f * spread(k, 1));
        rect.set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {across, across});
        auto& image = o.addComponent<UiImage>();
        if (!sprites.empty()) image.sprite = sprites[static_cast<std::size_t>(k) % sprites.size()];
        if (!colors.empty()) image.color = colors[static_cast<std::size_t>(k) % colors.size()];
        image.preserveAspect = true;
        image.raycastTarget = false;
        const float angle = turn + kGoldenAngle * static_cast<float>(k);
        const float pace = speed * (0.45f + 0.55f * spread(k, 2));
        // The pace is 0.45 to 1 times `speed`, and the added upward part is the same for each
        // piece: at speed 1100, 495 to 1100 outward plus 385 up.
        const Vec2 velocity{std::cos(angle) * pace, std::sin(angle) * pace + 0.35f * speed};
        pieces.push_back({Ref<SceneObject>(o), Ref<UiImage>(image), velocity, (spread(k, 3) - 0.5f) * 720});
    }
    showing_ += count;
    float t = 0;
    while (t < seconds) {
        co_await nextFrame();
        // Capped at `seconds`, so the last step lands exactly on the end and the fade reaches 0
        // before the pieces are destroyed.
        t = std::min(t + scene().time().unscaledDeltaTime(), seconds);
        // Full until 60% of the time has passed, then linear to 0. With 1.2 s the fade starts at
        // 0.72 s and is at 0.5 at 0.96 s. It replaces the alpha of the piece's colour.
        const float fade = std::clamp((seconds - t) / (0.4f * seconds), 0.0f, 1.0f);
        for (Piece& p : pieces) {
            SceneObject* o = p.object.get();
            if (!o) continue;
            // Worked out from the launch each time rather than added up per frame, so the path
            // does not depend on the frame rate.
            const Vec2 at = p.velocity * t + Vec2{0, -0.5f * gravity * t * t};
            if (auto* rect = o->getComponent<RectTransform>()) rect->setAnchoredPosition(at);
            o->transform().setLocalEulerAngles({0, 0, p.spin * t});
            if (UiImage* image = p.image.get()) image->color.a = fade;
        }
    }
    for (Piece& p : pieces) {
        if (SceneObject* o = p.object.get()) o->destroy();
    }
    showing_ -= count;
}

}  // namespace gloom

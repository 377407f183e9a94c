/*
 * Builds animation tracks whose setters write a sampled curve value into one interface property of
 * the object a clip drives. The factories share one shape: path and curve are moved into a custom
 * track, together with a small lambda that receives the object and the value. The component is
 * looked up on each call, not kept, so nothing here holds a pointer to it, and an object without
 * the component is skipped.
 */
#include "platform/ui/UiTracks.h"

#include "platform/object/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace gloom {

AnimationTrack UiTracks::graphicColor(std::string path, Channel channel, AnimationCurve curve) {
    // Only the channel is captured. One colour component is written per call, so four tracks can
    // drive r, g, b and a of one graphic without overwriting each other.
    return AnimationTrack::custom(std::move(path), std::move(curve), [channel](SceneObject& o, float v) {
        Graphic* g = o.getComponent<Graphic>();
        if (!g) return;
        switch (channel) {
            case Channel::R:
                g->color.r = v;
                break;
            case Channel::G:
                g->color.g = v;
                break;
            case Channel::B:
                g->color.b = v;
                break;
            case Channel::A:
                g->color.a = v;
                break;
        }
    });
}

AnimationTrack UiTracks::graphicAlpha(std::string path, AnimationCurve curve) {
    return graphicColor(std::move(path), Channel::A, std::move(curve));
}

AnimationTrack UiTracks::canvasGroupAlpha(std::string path, AnimationCurve curve) {
    return AnimationTrack::custom(std::move(path), std::move(curve), [](SceneObject& o, float v) {
        if (auto* g = o.getComponent<CanvasGroup>()) g->alpha = v;
    });
}

AnimationTrack UiTracks::fillAmount(std::string path, AnimationCurve curve) {
    return AnimationTrack::custom(std::move(path), std::move(curve), [](SceneObject& o, float v) {
        if (auto* i = o.getComponent<UiImage>()) i->setFillAmount(v);
    });
}

AnimationTrack UiTracks::width(std::string path, AnimationCurve curve) {
    // Writes x alone and leaves y to the height track, so both can run on one rect.
    return AnimationTrack::custom(std::move(path), std::move(curve), [](SceneObject& o, float v) {
        if (auto* r = o.getComponent<RectTransform>()) r->sizeDelta.x = v;
    });
}

AnimationTrack UiTracks::height(std::string path, AnimationCurve curve) {
    return AnimationTrack::custom(std::move(path), std::move(curve), [](SceneObject& o, float v) {
        if (auto* r = o.getComponent<RectTransform>()) r->sizeDelta.y = v;
    });
}

}  // namespace gloom

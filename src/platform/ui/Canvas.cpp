/*
 * Works out how many screen pixels one canvas unit takes, and from that the canvas size. Sizes are
 * computed from the current input and settings at each call, so nothing needs refreshing after a
 * resize. awake() registers the canvas with the UiSystem.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace gloom {

Vec2 Canvas::screenSize() const {
    const Input& in = scene().input();
    return {static_cast<float>(in.screenWidth()), static_cast<float>(in.screenHeight())};
}

float Canvas::scaleFactor() const {
    if (isWorldSpace()) return 1;
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    Vec2 screen = screenSize();
    // Guards the divisions and logarithms below against zero or negative sizes.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float wr = screen.x / referenceResolution.x;
    float hr = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms makes opposite ratios cancel out: with a match of 0.5, ratios 2
            // and 0.5 give 1, where a plain average would give 1.25.
            return std::exp2(lerp(std::log2(wr), std::log2(hr), m));
        }
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
    }
    return 1;
}

Vec2 Canvas::size() const {
    if (isWorldSpace()) return worldSize;
    return screenSize() / scaleFactor();
}

RectTransform& Canvas::rectTransform() {
    if (auto* rt = object().getComponent<RectTransform>()) return *rt;
    return object().addComponent<RectTransform>();
}

void Canvas::awake() {
    rectTransform();
    scene().system<UiSystem>().addCanvas(*this);
}

}  // namespace gloom

#pragma once
// The root of an interface: a screen-space overlay drawn after the world, laid out in reference pixels
// (1080 x 1920 by default) scaled to the screen. With the default match of 0.5 the scale is the
// geometric mean of the width and height ratios; Expand fits the whole reference area on screen,
// Shrink fills the screen with it. Canvases draw and take touches in `sortOrder` (higher on top), then
// in creation order.
//
// Canvas space: units of the scaled reference pixels, origin at the bottom-left of the screen, y up.
//
// The canvas object's RectTransform is driven by the canvas (the whole screen). Awake adds one when
// the object has none, so outside a builder take it from rectTransform() rather than adding another.

#include "platform/object/Component.h"
#include "platform/object/Vector.h"

namespace gloom {

class RectTransform;

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    float constantScaleFactor = 1;    // ConstantPixelSize
    int sortOrder = 0;

    float scaleFactor() const;  // screen pixels per canvas unit
    Vec2 size() const;          // the screen in canvas units
    Vec2 screenSize() const;    // pixels
    Vec2 screenToCanvas(Vec2 screen) const { return screen / scaleFactor(); }
    Vec2 canvasToScreen(Vec2 canvas) const { return canvas * scaleFactor(); }

    RectTransform& rectTransform();  // added on awake when the object has none

    void awake() override;
};

}  // namespace gloom

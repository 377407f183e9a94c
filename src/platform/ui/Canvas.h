#pragma once
// The root of an interface. A screen-space overlay (the default) is drawn after the world, laid out
// in reference pixels (1080 x 1920 by default) scaled to the screen. With the default match of 0.5 the
// scale is the geometric mean of the width and height ratios; Expand fits the whole reference area on
// screen, Shrink fills the screen with it. Overlays draw and take touches in `sortOrder` (higher on
// top), then in creation order.
//
// A world-space canvas is a flat interface placed in the world: `worldSize` canvas units, centred on
// its object's pivot and carried into the world by the object's transform (so a scale of 0.01 makes
// 100 units one world unit). The cameras draw it among the sprites through a WorldCanvasRenderer on
// the same object; it takes no touches.
//
// Canvas space: units of the scaled reference pixels, origin at the bottom-left of the screen (of the
// canvas's own rect in the world), y up.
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
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vec2 worldSize{100, 100};  // WorldSpace: the canvas's rect in canvas units

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    float constantScaleFactor = 1;    // ConstantPixelSize
    int sortOrder = 0;

    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }
    float scaleFactor() const;  // screen pixels per canvas unit (1 in world space)
    Vec2 size() const;          // the screen in canvas units (worldSize in world space)
    Vec2 screenSize() const;    // pixels
    Vec2 screenToCanvas(Vec2 screen) const { return screen / scaleFactor(); }
    Vec2 canvasToScreen(Vec2 canvas) const { return canvas * scaleFactor(); }

    RectTransform& rectTransform();  // added on awake when the object has none

    void awake() override;
};

}  // namespace gloom

#pragma once
// Draws the world-space canvas on its own object for each camera that sees it, in the world's
// drawing order like a sprite: the canvas's rect (worldSize units about the pivot) carried by the
// object's transform, then by the camera to pixels.

#include "platform/render/Renderer.h"
#include "platform/ui/UiMatrix.h"

namespace gloom {

class Canvas;

class WorldCanvasRenderer : public Renderer {
public:
    FloatRect bounds() const override;
    void draw(RenderContext& context) const override;

private:
    Canvas* worldCanvas() const;  // the object's canvas when it is a world-space one
    // Canvas space (origin at the rect's bottom-left) to the object's world space, as world points.
    Vec2 canvasToWorld(const Canvas& canvas, Vec2 p) const;
};

}  // namespace gloom

/*
 * Turns a world-space canvas into draw items for whichever camera is drawing. The culling bounds
 * and the drawing map both go through canvasToWorld, so they agree on where the canvas lies. An
 * object without an active world-space canvas yields empty bounds and draws nothing.
 */
#include "platform/ui/WorldCanvasRenderer.h"

#include "platform/object/SceneObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace gloom {

Canvas* WorldCanvasRenderer::worldCanvas() const {
    Canvas* canvas = object().getComponent<Canvas>();
    return canvas && canvas->isActiveAndEnabled() && canvas->isWorldSpace() ? canvas : nullptr;
}

// Canvas points count from the rect's bottom-left while the transform's origin is the pivot, hence
// the shift: on a 200 x 100 canvas with a centred pivot, {0, 0} becomes local {-100, -50}.
Vec2 WorldCanvasRenderer::canvasToWorld(const Canvas& canvas, Vec2 p) const {
    const Vec2 size = canvas.size();
    Vec2 pivot{0.5f, 0.5f};
    if (const auto* rt = object().getComponent<RectTransform>()) pivot = rt->pivot;
    return transform().transformPoint({p.x - size.x * pivot.x, p.y - size.y * pivot.y, 0}).xy();
}

FloatRect WorldCanvasRenderer::bounds() const {
    const Canvas* canvas = worldCanvas();
    if (!canvas) return FloatRect::none();
    const Vec2 s = canvas->size();
    FloatRect out = FloatRect::none();
    // All four corners are needed, because a rotated canvas can have any of them outermost.
    for (Vec2 corner : {Vec2{0, 0}, Vec2{s.x, 0}, Vec2{s.x, s.y}, Vec2{0, s.y}}) out.encapsulate(canvasToWorld(*canvas, corner));
    return out;
}

void WorldCanvasRenderer::draw(RenderContext& context) const {
    Canvas* canvas = worldCanvas();
    if (!canvas) return;
    // Both steps are affine, so three points give the whole map from canvas units to pixels.
    const Vec2 o = context.toPixels(canvasToWorld(*canvas, {0, 0}));
    // Subtracting the mapped origin leaves the pixel step of one canvas unit along each axis.
    const Vec2 x = context.toPixels(canvasToWorld(*canvas, {1, 0})) - o;
    const Vec2 y = context.toPixels(canvasToWorld(*canvas, {0, 1})) - o;
    DrawList items;
    UiSystem& ui = scene().system<UiSystem>();
    // Must come before appendCanvasItems, which would otherwise draw rects from before the layout.
    ui.layOut(*canvas);
    ui.appendCanvasItems(*canvas, UiMatrix{x.x, x.y, y.x, y.y, o.x, o.y}, items);
    for (DrawItem& item : items.items) context.addItem(std::move(item));
}

}  // namespace gloom

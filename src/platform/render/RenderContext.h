#pragma once
// What a renderer needs while one camera draws: world-to-pixel conversion for the draw list (x right,
// y down from the top-left), the camera's clip rectangle, texture coordinates of sprites, and appending
// triangles and texts. Consecutive triangles of the same texture share one draw item when batching.

#include "platform/object/Vector.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace gloom {

class TextureStore;

class RenderContext {
public:
    // Texture coordinates of a sprite's rectangle: `min` is the top-left corner (v grows downward).
    struct UvRect {
        Vec2 min{0, 0}, max{1, 1};
    };

    RenderContext(DrawList& list, const Camera& camera, const Camera::View& view, const TextureStore* textures,
                  bool batching);

    const Camera& camera() const { return camera_; }
    const Camera::View& view() const { return view_; }
    const TextureStore* textures() const { return textures_; }
    float pixelsPerUnit() const { return ppu_; }
    // The camera's angle on screen: world directions turn by minus this when drawn.
    float cameraCos() const { return view_.cosA; }
    float cameraSin() const { return view_.sinA; }

    Vec2 toPixels(Vec2 world) const {
        float dx = world.x - view_.position.x, dy = world.y - view_.position.y;
        float lx = view_.cosA * dx + view_.sinA * dy, ly = -view_.sinA * dx + view_.cosA * dy;
        return {centerX_ + ppu_ * lx, centerY_ - ppu_ * ly};
    }
    Vec2 toPixels(Vec3 world) const { return toPixels(world.xy()); }

    // The texture to draw a sprite with (0 when the program gave no texture store) and its coordinates.
    TextureId textureOf(const Sprite& sprite) const;
    UvRect uvOf(const Sprite& sprite) const;

    // Room for triangles of `texture`; append vertices, and indices counted from the item's old size.
    DrawItem& triangles(TextureId texture);
    // A quad of world corners in order (any winding), drawn as two triangles 0-1-2 and 0-2-3.
    void addQuad(TextureId texture, const Vec2 (&world)[4], const Vec2 (&uv)[4], Color color);
    // A quad already in pixels.
    void addPixelQuad(TextureId texture, const Vec2 (&pixels)[4], const Vec2 (&uv)[4], const Color (&colors)[4]);
    // A text item; its clip rectangle is set here.
    void addText(DrawItem item);
    // A finished item in pixels (an interface's), kept inside the camera's clip rectangle.
    void addItem(DrawItem item);

    // The clip rectangle of the camera's viewport, in draw-list pixels.
    float clipX() const { return clipX_; }
    float clipY() const { return clipY_; }
    float clipW() const { return clipW_; }
    float clipH() const { return clipH_; }

private:
    void applyClip(DrawItem& item) const;

    DrawList& list_;
    const Camera& camera_;
    Camera::View view_;
    const TextureStore* textures_;
    bool batching_;
    float ppu_ = 1, centerX_ = 0, centerY_ = 0;
    float clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
};

}  // namespace gloom

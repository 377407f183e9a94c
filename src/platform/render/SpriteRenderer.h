#pragma once
// Draws a sprite at its object's transform (world position, z rotation, lossy scale), tinted by
// `color` and mirrored about the pivot by flipX / flipY. No sprite draws nothing.

#include "platform/object/Vector.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace gloom {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(SpriteRef s) : sprite(std::move(s)) {}

    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's four world corners: bottom-left, bottom-right, top-right, top-left of the unflipped
    // sprite (flipping moves the corners, the texture stays with them).
    void worldCorners(Vec2 (&out)[4]) const;

    FloatRect bounds() const override;
    void draw(RenderContext& context) const override;
};

}  // namespace gloom

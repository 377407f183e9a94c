/*
 * Places a sprite's rectangle in the world and hands it over as a textured quad. Bounds and
 * drawing share worldCorners, so the reported box encloses the very quad that is drawn. Both test
 * for a sprite first, since worldCorners reads it unchecked.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/object/Transform.h"
#include "platform/render/RenderContext.h"

namespace gloom {

void SpriteRenderer::worldCorners(Vec2 (&out)[4]) const {
    const Vec2 size = sprite->worldSize();
    // The pivot is the local origin: 2 units wide with pivot.x 0.25 spans -0.5 to 1.5, and flipX
    // makes that 0.5 to -1.5.
    float x0 = -sprite->pivot.x * size.x, x1 = (1 - sprite->pivot.x) * size.x;
    float y0 = -sprite->pivot.y * size.y, y1 = (1 - sprite->pivot.y) * size.y;
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    const float a = t.eulerAngles().z * kDegToRad;
    const float c = a == 0 ? 1.0f : std::cos(a), n = a == 0 ? 0.0f : std::sin(a);
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) {
        // Scaling comes before turning, so uneven scale stretches along the sprite's own axes.
        float lx = local[i].x * s.x, ly = local[i].y * s.y;
        out[i] = {p.x + c * lx - n * ly, p.y + n * lx + c * ly};
    }
}

FloatRect SpriteRenderer::bounds() const {
    if (!sprite) return FloatRect::none();
    Vec2 corners[4];
    worldCorners(corners);
    FloatRect r = FloatRect::none();
    for (const Vec2& v : corners) r.encapsulate(v);
    return r;
}

void SpriteRenderer::draw(RenderContext& context) const {
    if (!sprite) return;
    Vec2 corners[4];
    worldCorners(corners);
    const RenderContext::UvRect uv = context.uvOf(*sprite);
    // Texture v grows downward: the sprite's bottom edge takes uv.max.y.
    const Vec2 uvs[4] = {{uv.min.x, uv.max.y}, {uv.max.x, uv.max.y}, {uv.max.x, uv.min.y}, {uv.min.x, uv.min.y}};
    context.addQuad(context.textureOf(*sprite), corners, uvs, color);
}

}  // namespace gloom

/*
 * Builds the gradient from six points in three rows of two, bottom to top, and colours each row
 * with one stop so the blend comes from interpolation between vertices. With a positive width and
 * height the points are placed by the object's transform, and the bounds are taken from the same
 * corners. Otherwise they come from the context's clip rectangle, already in pixels.
 */
#include "platform/render/GradientBackground.h"

#include <cmath>

#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"

namespace gloom {

void GradientBackground::fitTo(const Camera& camera) {
    height = 2 * camera.orthographicSize;
    width = height * camera.aspect();
}

void GradientBackground::corners(Vec2 (&out)[6]) const {
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    const float a = t.eulerAngles().z * kDegToRad;
    const float c = std::cos(a), n = std::sin(a);
    const float hw = width * 0.5f, hh = height * 0.5f;
    // Local height of the middle row, measured from the centre: height 10 and midPoint 0.25 give
    // -5 + 2.5 = -2.5.
    const float ym = -hh + midPoint * height;
    const Vec2 local[6] = {{-hw, -hh}, {hw, -hh}, {-hw, ym}, {hw, ym}, {-hw, hh}, {hw, hh}};
    for (int i = 0; i < 6; ++i) {
        float lx = local[i].x * s.x, ly = local[i].y * s.y;
        out[i] = {p.x + c * lx - n * ly, p.y + n * lx + c * ly};
    }
}

FloatRect GradientBackground::bounds() const {
    if (width <= 0 || height <= 0) return FloatRect::everything();
    Vec2 c[6];
    corners(c);
    FloatRect r = FloatRect::none();
    for (const Vec2& v : c) r.encapsulate(v);
    return r;
}

void GradientBackground::draw(RenderContext& context) const {
    const Color tint = material ? material->color() : Color::white();
    auto stop = [&](const char* name) {
        Color c = material ? material->getColor(name) : Color::white();
        // The material's main colour multiplies each stop, so fading its alpha fades the whole
        // gradient.
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    const Color top = stop(kTopColor), mid = stop(kMidColor), bot = stop(kBotColor);
    Vec2 px[6];
    if (width <= 0 || height <= 0) {
        float x0 = context.clipX(), x1 = x0 + context.clipW();
        float yTop = context.clipY(), yBot = yTop + context.clipH();
        // Pixel y grows downwards, so this walks up from the bottom: a clip from 0 to 100 with
        // midPoint 0.25 gives 75.
        float yMid = yBot + (yTop - yBot) * midPoint;
        const Vec2 screen[6] = {{x0, yBot}, {x1, yBot}, {x0, yMid}, {x1, yMid}, {x0, yTop}, {x1, yTop}};
        for (int i = 0; i < 6; ++i) px[i] = screen[i];
    } else {
        Vec2 world[6];
        corners(world);
        for (int i = 0; i < 6; ++i) px[i] = context.toPixels(world[i]);
    }
    const TextureId texture = material && context.textures() ? material->texture : 0;
    DrawItem& item = context.triangles(texture);
    const int base = static_cast<int>(item.vertices.size());
    const Color colors[6] = {bot, bot, mid, mid, top, top};
    const float vs[6] = {1, 1, 1 - midPoint, 1 - midPoint, 0, 0};
    for (int i = 0; i < 6; ++i) item.vertices.push_back({px[i], {static_cast<float>(i % 2), vs[i]}, colors[i]});
    // Two quads share the middle row, points 2 and 3; base skips vertices the item already holds.
    for (int i : {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}) item.indices.push_back(base + i);
}

}  // namespace gloom

/*
 * Draws a sprite or plain colour as a triangle fan over the object's rect. The shape is first
 * built as a polygon over the unit square with y up, whole or cut down by the fill settings.
 * appendDrawItems then maps each vertex twice, into the rect for its position and into the
 * sprite's part of the texture for its UV, so a partial fill crops the picture instead of
 * squeezing it.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/RectTransform.h"

namespace gloom {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Where a ray from `c` at angle `a` leaves the unit square.
Vec2 edgePoint(Vec2 c, float a) {
    Vec2 d{std::cos(a), std::sin(a)};
    float best = 1e9f;
    // Keeps the nearest crossing ahead of `c`. The lower limit on t skips a side that `c` itself
    // lies on, and the margin on p accepts hits at a corner that rounding puts just outside.
    auto consider = [&](float t) {
        if (t <= 1e-6f || t >= best) return;
        Vec2 p = c + d * t;
        if (p.x >= -1e-4f && p.x <= 1 + 1e-4f && p.y >= -1e-4f && p.y <= 1 + 1e-4f) best = t;
    };
    if (std::fabs(d.x) > 1e-7f) {
        consider((0 - c.x) / d.x);
        consider((1 - c.x) / d.x);
    }
    if (std::fabs(d.y) > 1e-7f) {
        consider((0 - c.y) / d.y);
        consider((1 - c.y) / d.y);
    }
    // With no crossing ahead, as when the ray points out of the square from its border, the point
    // itself is the answer.
    if (best > 1e8f) return c;
    Vec2 p = c + d * best;
    return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
}

// A slice of the unit square around `c`, from angle `start` through `sweep` radians (signed).
std::vector<Vec2> slice(Vec2 c, float start, float sweep) {
    std::vector<Vec2> out{c, edgePoint(c, start)};
    const float dir = sweep < 0 ? -1.0f : 1.0f;
    const float span = std::fabs(sweep);
    std::vector<std::pair<float, Vec2>> corners;
    // Square corners inside the sweep must become vertices, or the outline would cut straight
    // across them. From the centre, starting up and sweeping a quarter turn clockwise, the result
    // is the centre, (0.5, 1), (1, 1), (1, 0.5).
    for (Vec2 k : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        Vec2 v = k - c;
        // A centre that is itself this corner has no direction to it.
        if (v.sqrLength() < 1e-10f) continue;
        // Angle from the start measured along the sweep and wrapped to 0..2 pi, so sorting by it
        // gives outline order in either direction.
        float off = (std::atan2(v.y, v.x) - start) * dir;
        off = std::fmod(off, 2 * kPi);
        if (off < 0) off += 2 * kPi;
        // Corners at the very ends are left out because edgePoint already supplies those points.
        if (off > 1e-5f && off < span - 1e-5f) corners.emplace_back(off, k);
    }
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [off, k] : corners) out.push_back(k);
    out.push_back(edgePoint(c, start + sweep));
    return out;
}

}  // namespace

void UiImage::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Vec2> UiImage::fillPolygon(FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    // Angles grow counterclockwise with y up, so a clockwise sweep is negative.
    const float cw = clockwise ? -1.0f : 1.0f;
    switch (method) {
        case FillMethod::Horizontal: {
            // An amount of 0.3 from the right covers x from 0.7 to 1.
            float x0 = origin == 1 ? 1 - amount : 0, x1 = origin == 1 ? 1 : amount;
            return {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
        }
        case FillMethod::Vertical: {
            float y0 = origin == 1 ? 1 - amount : 0, y1 = origin == 1 ? 1 : amount;
            return {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
        }
        case FillMethod::Radial90: {
            static const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            // Wraps any origin into 0..3, negative ones too: -1 becomes 3.
            int o = ((origin % 4) + 4) % 4;
            if (amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Backs off half the quarter turn from the inward diagonal so the sweep runs from one
            // side to the other. Bottom-left clockwise starts at pi/2, up the left side, and ends
            // at 0 along the bottom.
            float start = inward[o] - cw * kPi / 4;
            return slice(centres[o], start, cw * amount * kPi / 2);
        }
        case FillMethod::Radial180: {
            static const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float inward[4] = {kPi / 2, 0, -kPi / 2, kPi};
            int o = ((origin % 4) + 4) % 4;
            if (amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Starts along the edge that holds the centre. From the bottom clockwise that is pi,
            // pointing left, and an amount of 0.5 ends pointing straight up.
            float start = inward[o] - cw * kPi / 2;
            return slice(centres[o], start, cw * amount * kPi);
        }
        case FillMethod::Radial360: {
            static const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
            int o = ((origin % 4) + 4) % 4;
            // A full turn would start and end at the same border point, so the plain square is
            // returned instead.
            if (amount >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            return slice({0.5f, 0.5f}, starts[o], cw * amount * 2 * kPi);
        }
    }
    return {};
}

std::vector<Vec2> UiImage::drawnPolygon() const {
    if (type == Type::Filled) return fillPolygon(fillMethod, fillOrigin, fillClockwise, fillAmount_);
    return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
}

Vec2 UiImage::preferredSize(const TextMeasurer* measurer) const {
    if (sprite) return {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    return Graphic::preferredSize(measurer);
}

void UiImage::appendDrawItems(const UiDrawContext& ctx, DrawList& list) const {
    Color c = drawColor(ctx.alpha);
    if (c.a <= 0) return;
    std::vector<Vec2> poly = drawnPolygon();
    // A fill amount of zero yields an empty polygon and draws nothing.
    if (poly.size() < 3) return;

    FloatRect r = ctx.rect;
    if (preserveAspect && sprite && sprite->height > 0 && r.width > 0 && r.height > 0) {
        float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        // The rect is wider than the sprite, so its width shrinks and the spare space is split
        // evenly. A square sprite in a 200 x 100 rect becomes 100 wide, moved in by 50.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }

    // The sprite's part of its texture; v runs down from the texture's top row.
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    TextureId texture = 0;
    if (sprite) {
        texture = sprite->texture;
        if (ctx.textures) {
            const TextureSize size = ctx.textures->sizeOf(texture);
            // While the texture's size is unknown the UVs stay at the whole texture. Otherwise a
            // sprite at x 64, 32 wide in a 256 wide texture spans u 0.25 to 0.375.
            if (size.width > 0 && size.height > 0) {
                u0 = static_cast<float>(sprite->x) / size.width;
                u1 = static_cast<float>(sprite->x + sprite->width) / size.width;
                vTop = static_cast<float>(sprite->y) / size.height;
                vBottom = static_cast<float>(sprite->y + sprite->height) / size.height;
            }
        }
    }

    DrawItem item;
    item.kind = DrawItem::Kind::Triangles;
    item.texture = texture;
    item.vertices.reserve(poly.size());
    for (Vec2 p : poly) {
        Vec2 local{r.x + p.x * r.width, r.y + p.y * r.height};
        // Vertical UVs are swapped because p.y rises from the bottom while v runs down.
        item.vertices.push_back({ctx.toScreen.apply(local), {lerp(u0, u1, p.x), lerp(vBottom, vTop, p.y)}, c});
    }
    // Each triangle shares vertex 0. For a slice that is its centre, so pies of more than half a
    // turn, which are not convex, are covered correctly too.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        item.indices.push_back(0);
        item.indices.push_back(i);
        item.indices.push_back(i + 1);
    }
    item.color = c;
    applyClip(ctx, item);
    list.items.push_back(std::move(item));
}

}  // namespace gloom

/*
 * Finishing touches shared by the art painters: shading, shadows, the danger edge and small
 * lights. Each function adds its layers to the caller's canvas at once and keeps nothing, so the
 * moment of the call decides what it covers.
 */
#include "content/art/ArtKit.h"

#include <algorithm>

namespace gloom::artkit {

using namespace palette;

void glossy(ArtCanvas& c, const ArtShape& body, Color base, float rimWidth, bool highlight) {
    const ArtBounds& b = body.bounds();
    Vec2 centre{(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f};
    float size = std::max(b.x1 - b.x0, b.y1 - b.y0);
    // Offsets scale with the longer side: a 100 x 100 body centred on (50, 50) is lit from (32,
    // 28).
    Vec2 light = centre + Vec2{-size * 0.18f, -size * 0.22f};
    c.fill(body, ArtPaint::radial(light, size * 0.85f,
                                  {{0.0f, tint(base, 0.35f)}, {0.45f, base}, {1.0f, shade(base, 0.78f)}}));
    if (rimWidth > 0) {
        c.fillClipped(body.outline(rimWidth),
                      ArtPaint::linear({0, b.y0}, withAlpha(shade(base, 0.8f), 0.35f), {0, b.y1},
                                       withAlpha(shade(base, 0.62f), 0.75f)),
                      body);
    }
    if (highlight) {
        Vec2 h = centre + Vec2{-size * 0.2f, -size * 0.27f};
        // Clipping to a slightly shrunken body keeps the highlight off the edge.
        c.fillClipped(ArtShape::ellipse(h, size * 0.16f, size * 0.085f, -28), withAlpha(white, 0.55f),
                      body.inflated(-size * 0.04f));
    }
}

void dropShadow(ArtCanvas& c, const ArtShape& shape, float strength, float offset, float blur) {
    c.shadow(shape, withAlpha(ink, strength), blur, {0, offset});
}

// Call it before painting the body, because both fills cover the whole interior. With an outline
// of 2.4 the rim reaches 3.84, so 1.44 units of red stay visible around the ink.
void dangerEdge(ArtCanvas& c, const ArtShape& body, float outline, float halo) {
    const ArtShape edge = body.inflated(outline);
    const ArtShape rim = body.inflated(outline * 1.6f);
    c.glow(rim, withAlpha(red, 0.55f), halo);
    c.fill(rim, withAlpha(red, 0.9f));
    c.fill(edge, ink);
}

void sparkle(ArtCanvas& c, Vec2 at, float size, Color color) {
    c.glow(ArtShape::circle(at, size * 0.12f), withAlpha(color, 0.5f), size * 0.5f);
    c.fill(ArtShape::star(at, 4, size, size * 0.2f, -90), color);
}

void gloss(ArtCanvas& c, Vec2 centre, float r, float alpha) {
    c.fill(ArtShape::arc(centre, r * 0.72f, r * 0.16f, 195, 245), withAlpha(white, alpha));
    // The dot continues the stroke, a few degrees past its end at 245.
    c.fill(ArtShape::circle(centre + Vec2{-r * 0.2f, -r * 0.66f} * 1.0f, r * 0.07f), withAlpha(white, alpha * 0.9f));
}

}  // namespace gloom::artkit

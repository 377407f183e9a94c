#pragma once
// Shared finishing touches of the game's art: glossy bodies, drop shadows, highlights, sparkles.

#include "content/art/ArtCanvas.h"
#include "content/art/ArtPalette.h"

namespace gloom::artkit {

// A body lit from the top-left: a radial gradient from a light tint to a darker edge, a soft darker
// rim inside the edge and a glossy highlight.
void glossy(ArtCanvas& c, const ArtShape& body, Color base, float rimWidth = 5.0f, bool highlight = true);
// The shadow an object casts just below itself.
void dropShadow(ArtCanvas& c, const ArtShape& shape, float strength = 0.3f, float offset = 2.5f, float blur = 2.5f);
// The mark every hazard wears, drawn under its body: a thick ink outline `outline` units wide that
// reads on light backgrounds, a thin red rim around it and a red halo `halo` units wide beyond that read
// on dark ones. Pickups never wear it, so a glance tells the two apart in every environment.
void dangerEdge(ArtCanvas& c, const ArtShape& body, float outline, float halo);
// A small four-pointed twinkle.
void sparkle(ArtCanvas& c, Vec2 at, float size, Color color = palette::white);
// A curved white gloss stroke inside a circle of the given centre and radius (top-left).
void gloss(ArtCanvas& c, Vec2 centre, float radius, float alpha = 0.55f);

}  // namespace gloom::artkit

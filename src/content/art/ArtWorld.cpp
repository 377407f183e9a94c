/*
 * Paints scenery sprites, each function layering fills from back to front with coordinates fixed
 * for the canvas size it expects. The functions share no state; what matters is the order of the
 * fills within each, since later ones cover earlier ones.
 */
#include "content/art/ArtWorld.h"

#include <algorithm>

#include "content/art/ArtKit.h"
#include "content/art/ArtPalette.h"

namespace gloom::art {

using namespace palette;
using S = ArtShape;

void platform(ArtCanvas& c) {
    // The slab reaches down to 28.5 and the lighter top laid over it to 24.5, so a grey lip 4
    // units deep shows below.
    S slab = S::roundedRect({50, 15}, {48.5f, 13.5f}, 9);
    c.fill(slab, hex(0xBAC1CF));
    S top = S::roundedRect({50, 13}, {48.5f, 11.5f}, 8.5f);
    c.fill(top, ArtPaint::linear({0, 2}, white, {0, 24}, hex(0xE2E6EE)));
    c.fillClipped(S::roundedRect({50, 5}, {42, 1.5f}, 1.5f), withAlpha(white, 0.95f), top);
    for (float x : {22.0f, 50.0f, 78.0f}) c.fill(S::circle({x, 16}, 1.6f), withAlpha(hex(0xB5BCCB), 0.8f));
}

void wall(ArtCanvas& c) {
    // Four rows of blocks, every other row offset by half a block; each block is also drawn one tile
    // away in every direction so that the pattern wraps.
    c.fill(S::roundedRect({50, 50}, {50, 50}, 0), hex(0xB8BFCD));
    for (int row = 0; row < 4; ++row) {
        float y = 12.5f + row * 25;
        // Odd rows centre blocks on x = 0 and x = 100, so the halves at the two side edges join up
        // when tiled. The rows span 2 to 98, so nothing crosses the top or bottom edge.
        float offset = row % 2 == 0 ? 0 : 25;
        for (int col = -1; col < 3; ++col) {
            float x = 25 + col * 50 + offset;
            for (float wx : {-100.0f, 0.0f, 100.0f}) {
                Vec2 centre{x + wx, y};
                S block = S::roundedRect(centre, {23, 10.5f}, 4);
                c.fill(block,
                       ArtPaint::linear(centre - Vec2{0, 10}, hex(0xF6F7FA), centre + Vec2{0, 10}, hex(0xDCE0E8)));
                c.fill(S::roundedRect(centre + Vec2{0, -7.5f}, {19, 1.2f}, 1.2f) & block, withAlpha(white, 0.9f));
                c.fill(S::roundedRect(centre + Vec2{0, 9}, {21, 1.2f}, 1.2f) & block, withAlpha(hex(0xC4CAD6), 0.9f));
            }
        }
    }
}

void cloud(ArtCanvas& c) {
    S puff = S::circle({30, 30}, 14) | S::circle({50, 22}, 18) | S::circle({70, 29}, 15) | S::circle({84, 35}, 10) |
             S::circle({16, 36}, 9) | S::roundedRect({50, 37}, {38, 8}, 8);
    puff = puff.smoothUnion(S::circle({50, 30}, 10), 4);
    c.fill(puff, ArtPaint::linear({0, 4}, white, {0, 46}, hex(0xDDE6F5)));
    // The band spans 40 to 48 but the cloud ends at about 45, so clipping leaves a shaded
    // underside.
    c.fillClipped(S::roundedRect({50, 44}, {46, 4}, 4), withAlpha(hex(0xC8D4EA), 0.8f), puff);
    c.fill(S::arc({50, 24}, 12, 2.5f, 200, 260), withAlpha(white, 0.9f));
}

void star(ArtCanvas& c) {
    c.glow(S::circle({50, 50}, 10), withAlpha(tint(yellow, 0.5f), 0.5f), 30);
    c.fill(S::star({50, 50}, 4, 46, 11, -90).inflated(1), tint(yellow, 0.75f));
    c.fill(S::circle({50, 50}, 8), white);
}

void particle(ArtCanvas& c) {
    // Opacity reaches zero at radius 48, the circle's own edge, so no rim shows.
    c.fill(
        S::circle({50, 50}, 48),
        ArtPaint::radial({50, 50}, 48, {{0.0f, white}, {0.45f, withAlpha(white, 0.85f)}, {1.0f, withAlpha(white, 0)}}));
}

void spark(ArtCanvas& c) {
    c.glow(S::circle({50, 50}, 6), withAlpha(white, 0.45f), 24);
    c.fill(S::star({50, 50}, 4, 47, 7, -90), white);
    c.fill(S::star({50, 50}, 4, 22, 5, -45), withAlpha(white, 0.8f));
}

void ring(ArtCanvas& c) {
    c.glow(S::ring({50, 50}, 42, 3), withAlpha(white, 0.45f), 6);
    c.fill(S::ring({50, 50}, 42, 4), white);
}

void eye(ArtCanvas& c, float closed) {
    closed = std::clamp(closed, 0.0f, 1.0f);
    S ball = S::ellipse({50, 50}, 34, 40);
    c.fill(ball.inflated(3), ink);
    c.fill(ball, white);
    c.fill(S::circle({52, 56}, 19) & ball, ink);
    c.fill(S::circle({45, 48}, 6.5f) & ball, white);
    c.fill(S::circle({59, 63}, 2.6f) & ball, withAlpha(white, 0.8f));
    // An open eye skips the lid, since with closed at 0 a sliver would still show between y 6.5
    // and 10.
    if (closed > 0) {
        float edge = 10 + closed * 80;  // the lid's lower edge comes down
        // The ellipse's lowest point lies at edge: half shut gives 10 + 40 = 50, the middle of the
        // ball. Growing the ball by 3.5, past the ink outline's 3, lets the lid cover that outline
        // too.
        S lid = ball.inflated(3.5f) & S::ellipse({50, edge - 48}, 64, 48);
        c.fill(lid, ArtPaint::linear({0, 10}, inkSoft, {0, 90}, ink));
        if (closed >= 1) c.fill(S::arc({50, 58}, 30, 4, 30, 150), white);
    }
}

}  // namespace gloom::art

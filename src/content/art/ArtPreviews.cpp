/*
 * Draws the small pictures of explosion styles and environment cards, layering each from back to
 * front in a fixed layout 100 units wide. A card takes its colours from the look handed to it,
 * while the index beside it only varies the scatter in the sky. Scattered pieces are placed by
 * arithmetic on loop counters rather than random numbers, so their layout repeats on every redraw.
 */
#include "content/art/ArtPreviews.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/ArtPalette.h"
#include "content/art/ArtPickups.h"

namespace gloom::art {

using namespace palette;
using S = ArtShape;

namespace {
// Angles are in degrees and y grows downward, so 0 points right, 90 down and -90 up.
Vec2 polar(Vec2 c, float r, float deg) {
    return c + Vec2{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)} * r;
}
}  // namespace

EnvironmentLook defaultEnvironmentLook(int index) {
    static const EnvironmentLook looks[kEnvironments] = {
        {hex(0x0B1030), hex(0x263A7A), hex(0x5B46A0), hex(0xFFD166)},
        {hex(0x2A9DBF), hex(0x0B4F6C), hex(0x021A2B), hex(0xFF8C69)},
        {hex(0x2D1B4E), hex(0xE8587A), hex(0xFFC07A), hex(0x8A3C90)},
        {hex(0x0F2A1D), hex(0x2E6B3F), hex(0xA7D676), hex(0x8B5A2B)},
        {hex(0x0B1408), hex(0x2F4F1A), hex(0x9BDB1F), hex(0xD4FF3A)},
        {hex(0x0A2740), hex(0x3E8EBF), hex(0xDDF6FF), hex(0x2FA8E0)},
        {hex(0xFF8FC7), hex(0xFFD6EC), hex(0xB5F2EA), hex(0xFF4F9A)},
        {hex(0x160404), hex(0x6E1212), hex(0xFF7A1A), hex(0xFFC15E)},
        {hex(0x0D0221), hex(0x2A1459), hex(0xB8336A), hex(0x2DE2E6)},
    };
    // An index outside the table falls back to the first look, so no value reads past the array.
    return looks[index < 0 || index >= kEnvironments ? 0 : index];
}

void explosionStyle(ArtCanvas& c, int style) {
    const Vec2 o{50, 50};
    switch (style) {
        case 0:  // the classic fiery burst
            explosion(c, o, 46, orange, yellow);
            break;
        case 1: {  // electric blue rings
            c.glow(S::circle(o, 14), withAlpha(sky, 0.55f), 24);
            // The rings fade as they grow: radii 18, 30 and 42, widths 5, 4 and 3, opacities 1,
            // 0.75 and 0.5.
            for (int i = 0; i < 3; ++i)
                c.fill(S::ring(o, 18.0f + i * 12, 5.0f - i), withAlpha(tint(sky, 0.3f * i), 1.0f - i * 0.25f));
            for (int i = 0; i < 8; ++i)
                c.fill(S::line(polar(o, 20, i * 45.0f), polar(o, 46, i * 45.0f + 8), 3), withAlpha(white, 0.9f));
            c.fill(S::circle(o, 10), white);
            break;
        }
        case 2: {  // confetti
            const Color colours[] = {lime, yellow, pink, sky, orange, mint, violet};
            for (int i = 0; i < 14; ++i) {
                // Odd pieces turn 12 degrees further and the radius cycles through 20, 29 and 38,
                // which breaks up the even circle. Piece 4 lands at about 103 degrees and radius
                // 29.
                float a = i * 360.0f / 14 + (i % 2) * 12;
                float r = 20.0f + float(i % 3) * 9;
                Vec2 p = polar(o, r, a);
                c.fill(S::roundedRect(p, {5, 2.6f}, 1.2f, a + 40 * float(i % 4)), colours[i % 7]);
            }
            c.glow(S::circle(o, 8), withAlpha(white, 0.6f), 14);
            c.fill(S::star(o, 4, 14, 4), white);
            break;
        }
        case 3: {  // hearts
            c.glow(S::circle(o, 12), withAlpha(pink, 0.5f), 20);
            for (int i = 0; i < 6; ++i) {
                Vec2 p = polar(o, 31, i * 60.0f - 90);
                c.fill(S::heart(p, 20), ArtPaint::radial(p + Vec2{-3, -3}, 14, tint(pink, 0.4f), red));
            }
            heart(c, o, 34);
            break;
        }
        case 4: {  // stars
            c.glow(S::circle(o, 12), withAlpha(violet, 0.5f), 22);
            for (int i = 0; i < 5; ++i) {
                Vec2 p = polar(o, 32, i * 72.0f - 90);
                // Inflating moves the edge out by an equal distance everywhere, which rounds the
                // sharp tips.
                c.fill(S::star(p, 5, 11, 4.6f).inflated(1), ArtPaint::radial(p, 12, tint(yellow, 0.5f), gold));
            }
            c.fill(S::star(o, 5, 18, 7.5f).inflated(1.5f), ArtPaint::radial(o, 18, white, tint(violet, 0.4f)));
            break;
        }
        // Also catches any style outside 0 to 4, so an unknown number still draws something.
        default: {  // 5: a shower of coins
            c.glow(S::circle(o, 12), withAlpha(yellow, 0.5f), 24);
            for (int i = 0; i < 6; ++i) coin(c, polar(o, 31, i * 60.0f - 60), 10);
            coin(c, o, 17);
            break;
        }
    }
}

void environmentCard(ArtCanvas& c, const EnvironmentLook& look, int index) {
    const float h = c.height();
    S card = S::roundedRect({50, h * 0.5f}, {48, h * 0.5f - 2}, 12);
    c.shadow(card, withAlpha(ink, 0.35f), 2.5f, {0, 2});
    c.fill(card, ArtPaint::linear({0, 2}, {0, h - 2}, {{0.0f, look.top}, {0.55f, look.mid}, {1.0f, look.bottom}}));
    // A few stars or bubbles, depending on how dark the sky is.
    float lum = look.top.r * 0.3f + look.top.g * 0.59f + look.top.b * 0.11f;
    for (int i = 0; i < 9; ++i) {
        // Remainders scatter the marks: with index 1, i = 2 gives x = 12 + 85 % 76 = 21 and y = 10
        // + 53 % 50 = 13.
        Vec2 p{12.0f + float((i * 37 + index * 11) % 76), 10.0f + float((i * 23 + index * 7) % 50)};
        if (lum < 0.45f) {
            c.fill(S::star(p, 4, 2.6f + float(i % 3), 0.8f), withAlpha(white, 0.85f));
        } else {
            c.fill(S::ring(p, 2.5f + float(i % 3), 0.9f), withAlpha(white, 0.6f));
        }
    }
    // Platforms in the environment's brick colour.
    const Vec2 bricks[] = {{30, 70}, {72, 52}, {44, 96}, {78, 108}};
    for (Vec2 b : bricks) {
        S brick = S::roundedRect(b, {13, 5}, 2.5f) & card;
        // Painted first and 1.6 lower, so only a dark rim shows under the brick.
        c.fill(brick.moved({0, 1.6f}), shade(look.brick, 0.7f));
        c.fill(brick, ArtPaint::linear(b - Vec2{0, 5}, tint(look.brick, 0.25f), b + Vec2{0, 5}, look.brick));
    }
    // A little blob about to jump.
    S blob = S::circle({44, 84}, 7.5f);
    c.fill(blob, ArtPaint::radial({41, 81}, 10, tint(mint, 0.4f), teal));
    c.fill(S::circle({41.5f, 83}, 1.5f) | S::circle({47, 83}, 1.5f), ink);
    // The outline straddles the edge, so intersecting it with the card keeps just the inner 1.1
    // units.
    c.fill(card.outline(2.2f) & card, withAlpha(white, 0.35f));
    c.fillClipped(S::roundedRect({30, 6}, {18, 1.6f}, 1.6f), withAlpha(white, 0.4f), card);
}

}  // namespace gloom::art

/*
 * Paints the bricks, the hazards and the finish line from simple shapes, in coordinates on a
 * canvas 100 units wide with y growing downwards. The functions keep no state between calls;
 * layers go down in call order, so a later fill covers an earlier one. Most hazards build a
 * silhouette first, pass it to artkit::dangerEdge and then paint their parts over the ink it
 * leaves. The saw, falling object, hole and ghost take a centre and a size and scale their
 * measures from it, and ghost hands the large ghost's eyes to bigGhostEye.
 */
#include "content/art/ArtHazards.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/ArtPalette.h"

namespace gloom::art {

using namespace palette;
using S = ArtShape;

namespace {

constexpr Color brickLight = hex(0xFAFBFD);
constexpr Color brickMid = hex(0xE3E7EF);
constexpr Color brickDark = hex(0xB9C0CE);

// Angles are in degrees and turn clockwise on the canvas, since y grows downwards: 0 points right
// and -90 points up, so polar({50, 50}, 10, -90) gives (50, 40).
Vec2 polar(Vec2 c, float r, float deg) {
    return c + Vec2{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)} * r;
}

// The dark body shows below the face as a lip. The face moves up by 1.6 and loses 1.6 of its half
// height, so the top edges coincide: for brick the body spans y 1 to 49 and the face 1 to 45.8,
// which leaves 3.2 dark units at the bottom.
void brickBody(ArtCanvas& c, Vec2 centre, Vec2 half) {
    S body = S::roundedRect(centre, half, 6);
    c.fill(body, brickDark);
    S face = S::roundedRect(centre + Vec2{0, -1.6f}, half - Vec2{0, 1.6f}, 5.5f);
    c.fill(face, ArtPaint::linear(centre - Vec2{0, half.y}, brickLight, centre + Vec2{0, half.y}, brickMid));
    c.fillClipped(S::roundedRect(centre + Vec2{0, -half.y + 3.2f}, {half.x - 6, 1.3f}, 1.3f), withAlpha(white, 0.9f),
                  face);
    c.fill(S::circle(centre + Vec2{-half.x + 5, -half.y + 5}, 1.3f), withAlpha(white, 0.9f));
}

}  // namespace

void brick(ArtCanvas& c) {
    brickBody(c, {50, 25}, {49, 24});
}

void brickAlt(ArtCanvas& c) {
    S block = S::roundedRect({50, 26}, {47, 20}, 14);
    // The three bumps reach up to y 1 while the block starts at y 6; the smooth union rounds the
    // creases between them.
    for (float x : {22.0f, 50.0f, 78.0f}) block = block.smoothUnion(S::circle({x, 12}, 11), 5);
    c.fill(block, brickDark);
    // Shrinking by 1.6 and lifting by 1.4 puts nearly the whole dark border at the bottom: the
    // lower edge moves from 46 to 43, the tops of the bumps just from 1 to 1.2.
    S face = block.inflated(-1.6f).moved({0, -1.4f});
    c.fill(face, ArtPaint::linear({0, 0}, brickLight, {0, 48}, brickMid));
    for (float x : {22.0f, 50.0f, 78.0f}) {
        c.fillClipped(S::arc({x, 13}, 7, 2.2f, 200, 250), withAlpha(white, 0.95f), face);
        c.fill(S::circle({x, 33}, 2.2f), withAlpha(brickDark, 0.7f));
    }
}

void deadlyBrick(ArtCanvas& c) {
    // A red block bristling with spikes: never taken for a platform. Spikes and block share one edge.
    const int n = 7;
    // The block spans y 15 to 35, and the spikes start at 16 and 34, one unit inside it, so no gap
    // can open between them. Keep that overlap when changing either.
    const S block = S::roundedRect({50, 25}, {41, 10}, 5);
    std::vector<S> spikes;
    S all = block;
    for (int i = 0; i < n; ++i) {
        // Seven spikes stand 12 units apart, from x 14 to 86. Each base is 10 wide plus 0.5 of
        // rounding on both sides, so neighbours stay 1 unit apart.
        float x = 14 + i * (72.0f / (n - 1));
        for (float dir : {-1.0f, 1.0f}) {
            float baseY = 25 + dir * 9;
            spikes.push_back(S::polygon({{x - 5, baseY}, {x + 5, baseY}, {x, baseY + dir * 9}}).inflated(0.5f));
            all = all | spikes.back();
        }
    }
    // The edge needs the finished union, so the spikes are kept in a vector and painted
    // afterwards. Edging them one by one would draw ink and red lines where they meet the block.
    artkit::dangerEdge(c, all, 2.4f, 4.5f);
    for (const S& spike : spikes) {
        const ArtBounds& b = spike.bounds();
        c.fill(spike, ArtPaint::linear({b.x0, 0}, white, {b.x1, 0}, steel));
    }
    // Painted after the spikes, so the block hides their bases.
    c.fill(block, ArtPaint::linear({0, 15}, tint(red, 0.2f), {0, 35}, shade(red, 0.62f)));
    for (float x = 10; x < 96; x += 11) {  // warning stripes
        // The stripes run from y 36 to 14, past both sides of the block, and the clip trims their
        // ends flush with it.
        c.fillClipped(S::line({x - 4, 36}, {x + 4, 14}, 4.2f), withAlpha(shade(red, 0.4f), 0.75f), block);
    }
    c.fillClipped(S::roundedRect({50, 17}, {37, 1.2f}, 1.2f), withAlpha(white, 0.55f), block);
}

void saw(ArtCanvas& c, Vec2 o, float r) {
    // The tips lie at 0.98 r, the rim adds 0.096 r and the halo 0.12 r, about 1.2 r together;
    // times 0.84 that comes back to roughly the given radius. Raising the outline or halo below
    // means lowering this factor.
    r *= 0.84f;  // the danger edge fits inside the given radius
    std::vector<Vec2> teeth;
    const int n = 14;
    for (int i = 0; i < n; ++i) {
        float a = i * 360.0f / n;
        teeth.push_back(polar(o, r * 0.76f, a));
        // A tooth takes 25.7 degrees. Its tip sits 72% of the way, 18.5 degrees after the root, so
        // the edge climbs slowly and drops steeply, which makes the teeth lean. The angles keep
        // rising, so the polygon never crosses itself.
        teeth.push_back(polar(o, r * 0.98f, a + 360.0f / n * 0.72f));
    }
    S blade = S::polygon(teeth);
    artkit::dangerEdge(c, blade, r * 0.06f, r * 0.12f);
    c.fill(blade, ArtPaint::linear(o + Vec2{-r, -r}, o + Vec2{r, r}, {{0.0f, white}, {0.45f, silver}, {1.0f, steel}}));
    c.fill(S::ring(o, r * 0.62f, r * 0.03f), withAlpha(steel, 0.8f));
    for (int i = 0; i < 6; ++i) {  // lightening slots
        float a = i * 60.0f + 15;
        c.fill(S::arc(o, r * 0.45f, r * 0.07f, a, a + 28), withAlpha(steelDark, 0.7f));
    }
    S hub = S::circle(o, r * 0.25f);
    c.fill(hub, ArtPaint::radial(o + Vec2{-r * 0.08f, -r * 0.08f}, r * 0.3f, tint(red, 0.3f), shade(red, 0.8f)));
    c.fill(S::circle(o, r * 0.09f), ArtPaint::radial(o, r * 0.09f, silver, steelDark));
    c.fill(S::arc(o, r * 0.85f, r * 0.05f, 200, 250), withAlpha(white, 0.8f));
}

void gun(ArtCanvas& c) {
    // 100 x 62.5
    S mount = S::circle({30, 44}, 18) & S::halfPlane({0, 50}, {0, 1});
    // The foot's top is at y 50, the line where the mount is cut, so the two meet flush. Move both
    // together.
    S foot = S::roundedRect({30, 55}, {26, 5}, 4);
    S barrel = S::roundedRect({58, 30}, {34, 10}, 5);
    S muzzle = S::roundedRect({90, 30}, {5, 13}, 3);
    // One union gives the gun a single outline; the parts painted over it then need none of their
    // own.
    S all = mount | foot | barrel | muzzle;
    artkit::dangerEdge(c, all, 2.4f, 3.5f);
    c.fill(foot, ArtPaint::linear({0, 50}, steel, {0, 60}, steelDark));
    c.fill(mount, ArtPaint::radial({24, 32}, 30, steel, steelDark));
    c.fill(barrel, ArtPaint::linear({0, 20}, hex(0x5B6A8C), {0, 40}, charcoal));
    c.fill(S::roundedRect({58, 30}, {34, 3}, 1.5f) & barrel, withAlpha(red, 0.9f));
    // The muzzle starts at x 85 and covers the end of the barrel and of its red stripe, which both
    // run to 92.
    c.fill(muzzle, ArtPaint::linear({0, 17}, steel, {0, 43}, steelDark));
    c.fill(S::roundedRect({58, 23.5f}, {28, 1.4f}, 1.4f), withAlpha(white, 0.4f));
    // Shares the centre of the mount, so it reads as the pivot. It comes last because the barrel
    // overlaps this area down to y 40.
    c.fill(S::circle({30, 44}, 5), ArtPaint::radial({29, 43}, 5, silver, steelDark));
}

void bullet(ArtCanvas& c) {
    // 100 x 50, flying right with a trail.
    c.fill(S::polygon({{6, 25}, {60, 14}, {60, 36}}),
           ArtPaint::linear({6, 0}, withAlpha(orange, 0), {60, 0}, withAlpha(yellow, 0.8f)));
    S shell = S::roundedRect({64, 25}, {25, 11}, 11);
    artkit::dangerEdge(c, shell, 2.4f, 5);
    c.fill(shell, ArtPaint::linear({40, 0}, red, {90, 0}, orange));
    c.fill(S::roundedRect({76, 25}, {12, 7}, 7), ArtPaint::linear({64, 0}, yellow, {88, 0}, white));
    c.fill(S::roundedRect({60, 19}, {16, 2}, 2), withAlpha(white, 0.55f));
}

void electric(ArtCanvas& c) {
    // 100 x 30: a jagged bolt between two nodes.
    std::vector<Vec2> bolt{{8, 15}, {20, 8}, {30, 21}, {42, 7}, {52, 22}, {63, 8}, {73, 21}, {84, 9}, {92, 15}};
    S zap = S::polyline(bolt, 3.2f);
    // The outline follows the thick 5.5 bolt, not the 3.2 white core; the mint body must have the
    // same thickness or ink would show inside the outline.
    artkit::dangerEdge(c, S::polyline(bolt, 5.5f), 1.8f, 3.5f);
    c.fill(S::polyline(bolt, 5.5f), tint(mint, 0.3f));
    c.fill(zap, white);
    for (float x : {8.0f, 92.0f}) {
        S node = S::circle({x, 15}, 5.5f);
        // The same 1.8 as the bolt's ink outline, so the line looks continuous around the nodes.
        c.fill(node.inflated(1.8f), ink);
        c.fill(node, ArtPaint::radial({x - 1.5f, 13}, 7, silver, steelDark));
        c.fill(S::circle({x, 15}, 2.5f), tint(mint, 0.4f));
    }
}

void fallingObject(ArtCanvas& c, Vec2 o, float r) {
    r *= 0.86f;  // the danger edge fits inside the given radius
    std::vector<Vec2> pts;
    // Even points are tips and odd ones notches, 22.5 degrees apart: eight spikes, the first
    // pointing straight up.
    for (int i = 0; i < 16; ++i) pts.push_back(polar(o, i % 2 == 0 ? r * 0.98f : r * 0.62f, i * 22.5f - 90));
    S spikes = S::polygon(pts).inflated(r * 0.02f);
    artkit::dangerEdge(c, spikes, r * 0.06f, r * 0.11f);
    c.fill(spikes, ArtPaint::linear(o + Vec2{-r, -r}, silver, o + Vec2{r, r}, steelDark));
    // The ball reaches 0.64 r, just past the notches at 0.62 r, so the spikes seem to grow out of
    // it.
    S ball = S::circle(o, r * 0.64f);
    c.fill(ball, ArtPaint::radial(o + Vec2{-r * 0.25f, -r * 0.25f}, r * 0.8f, hex(0x5C5875), charcoal));
    S light = S::circle(o, r * 0.2f);
    c.glow(light, withAlpha(red, 0.6f), r * 0.2f);
    c.fill(light, ArtPaint::radial(o + Vec2{-r * 0.05f, -r * 0.05f}, r * 0.2f, tint(red, 0.5f), red));
    c.fillClipped(S::ellipse(o + Vec2{-r * 0.28f, -r * 0.32f}, r * 0.18f, r * 0.09f, -35), withAlpha(white, 0.4f),
                  ball);
}

void hole(ArtCanvas& c, Vec2 o, float r) {
    // The gradient ends fully transparent at r, so the hole fades into the background. A
    // dangerEdge under it would show its solid ink through this outer part, which is why the rim
    // is drawn separately on top.
    c.fill(S::circle(o, r), ArtPaint::radial(o, r,
                                             {{0.0f, hex(0x000000)},
                                              {0.45f, hex(0x120826)},
                                              {0.8f, withAlpha(hex(0x4A2A8A), 0.8f)},
                                              {1.0f, withAlpha(hex(0x7A4FD0), 0.0f)}}));
    for (int i = 0; i < 5; ++i) {
        float a = i * 72.0f;
        c.fill(S::arc(o, r * 0.62f, r * 0.05f, a, a + 55), withAlpha(tint(violet, 0.4f), 0.55f));
        c.fill(S::arc(o, r * 0.4f, r * 0.04f, a + 30, a + 75), withAlpha(tint(violet, 0.2f), 0.45f));
    }
    c.fill(S::circle(o, r * 0.18f), hex(0x000000));
    // Its rim: an ink band with red warning dashes, seen against any sky.
    c.glow(S::ring(o, r * 0.8f, r * 0.12f), withAlpha(red, 0.5f), r * 0.12f);
    c.fill(S::ring(o, r * 0.8f, r * 0.12f), ink);
    for (int i = 0; i < 12; ++i) {
        float a = i * 30.0f;
        // Dashes of 14 degrees start every 30, leaving gaps of 16.
        c.fill(S::arc(o, r * 0.8f, r * 0.05f, a, a + 14), tint(red, 0.15f));
    }
}

void ghost(ArtCanvas& c, Vec2 o, float s, bool big, bool withEyes) {
    const float k = s / 100.0f;
    // Maps a ghost designed in a 100 x 100 box, centred on (50, 50), to the canvas. At size 84 k
    // is 0.84, so the top of the head at y 8 lands 35.28 units above the centre.
    auto P = [&](float x, float y) { return o + Vec2{x - 50, y - 50} * k; };
    S body = S::circle(P(50, 42), 34 * k).smoothUnion(S::roundedRect(P(50, 62), {34 * k, 18 * k}, 2 * k), 4 * k);
    // Four feet, each 17 wide, fill the body's width exactly, from x 16 to 84. The plain union
    // keeps the notches between them sharp, where a smooth one would fill them.
    for (float x : {24.5f, 41.5f, 58.5f, 75.5f}) body = body | S::circle(P(x, 79), 8.5f * k);
    Color top = big ? tint(violet, 0.55f) : white, bottom = big ? purple : hex(0xC9C2F0);
    artkit::dangerEdge(c, body, 3 * k, 7 * k);
    c.fill(body, ArtPaint::linear(P(50, 8), top, P(50, 90), bottom));
    c.fillClipped(S::ellipse(P(32, 20), 12 * k, 6 * k, -35), withAlpha(white, 0.6f), body);
    if (big) {
        if (withEyes) {
            for (float x : {37.0f, 63.0f}) bigGhostEye(c, P(x, 44), k, x < 50);
        }
        // The mouth is cut flat at y 60, the line from which the four teeth below hang side by
        // side.
        S mouth = S::ellipse(P(50, 63), 15 * k, 7 * k) & S::halfPlane(P(50, 60), {0, -1});
        c.fill(mouth, ink);
        for (float x : {41.0f, 47.0f, 53.0f, 59.0f}) {
            c.fill(S::polygon({P(x - 3, 60), P(x + 3, 60), P(x, 66)}) & mouth.inflated(0.5f), white);
        }
    } else {
        for (float x : {38.0f, 62.0f}) {
            // Skips just the eyes; the mouth and cheeks below are still painted.
            if (!withEyes) break;
            c.fill(S::ellipse(P(x, 44), 6.5f * k, 9 * k), ink);
            c.fill(S::circle(P(x - 1.8f, 40.5f), 2.4f * k), white);
        }
        c.fill(S::ellipse(P(50, 60), 4.5f * k, 5.5f * k), ink);
        for (float x : {28.0f, 72.0f}) c.fill(S::ellipse(P(x, 55), 5 * k, 2.8f * k), withAlpha(blush, 0.6f));
    }
}

void finish(ArtCanvas& c) {
    // 100 x 25: 8 columns, 2 rows of ink and red checks between ink edges; the strip tiles seamlessly
    // across. Deadly to blobs and ghosts alike, it wears the hazards' colours.
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 8; ++col) {
            Color cell = (row + col) % 2 == 0 ? ink : red;
            // Cells are 12.5 apart but 12.6 wide, and the small overlap stops the background
            // showing through at the seams. With eight columns a row starting in ink ends in red,
            // so the checks keep alternating where two strips meet.
            c.fill(S::roundedRect({6.25f + col * 12.5f, 6.25f + row * 12.5f}, {6.3f, 6.3f}, 0), cell);
        }
    }
    c.fill(S::roundedRect({50, 1.2f}, {50, 1.2f}, 0), ink);
    c.fill(S::roundedRect({50, 23.8f}, {50, 1.2f}, 0), ink);
    c.fill(S::roundedRect({50, 3.2f}, {50, 0.8f}, 0), withAlpha(white, 0.3f));
}

void bigGhostEye(ArtCanvas& c, Vec2 at, float k, bool left) {
    const float sgn = left ? 1.0f : -1.0f;
    auto P = [&](float x, float y) { return at + Vec2{x, y} * k; };
    S eye = S::ellipse(P(0, 0), 9 * k, 7 * k) & S::halfPlane(P(0, -4), Vec2{sgn * 0.5f, -1});
    c.glow(eye, withAlpha(yellow, 0.6f), 4 * k);
    c.fill(eye, yellow);
    c.fill(S::circle(P(sgn * 1.5f, 2), 3.2f * k) & eye, red);
    c.fill(S::line(P(-sgn * 11, -12), P(sgn * 6, -7), 3.6f * k), ink);
}

}  // namespace gloom::art

/*
 * Draws the scenery of the climb in code and supplies it to the scene as templates and child
 * objects. Painter functions draw on a canvas 100 units wide with y growing downwards, and a table
 * row ties an environment's painters to its particle settings and colours, the row index being the
 * environment number. The template builders read that row when a template is built and fetch their
 * pictures through a sprite cache keyed by path. Control enters at addClimbWorld, which settles
 * the camera first, has addEnvironment fill the manager's template lists, and then appends the
 * darkness and player parts in the same index order.
 */
#include "content/templates/EnvironmentContent.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/art/ArtCanvas.h"
#include "content/art/ArtKit.h"
#include "content/art/ArtPalette.h"
#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/render/GradientBackground.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "world/BgManager.h"
#include "world/CoreManager.h"
#include "world/LeftBehindCleaner.h"
#include "world/ResetManager.h"

namespace gloom {

namespace {

using namespace palette;
using S = ArtShape;

// Backgrounds, the ambient particle box and the darkness edge all take their width from this, so a
// change here widens all three together.
constexpr float kViewWidth = 6.0f;  // a little wider than the 9:16 view (5.6 units)
constexpr float kPi = 3.14159265f;

// A small generator for the art's own scatter: the same picture every time, apart from the game's draws.
struct Scatter {
    // The seed is the whole state. Each draw moves it on, so adding, removing or reordering draws
    // in a painter shifts everything drawn after that point.
    std::uint32_t state;
    float next() {
        // Unsigned arithmetic wraps at 32 bits, which the sequence depends on. The low 8 bits are
        // dropped, and the 24 left fit a float exactly: divided by 2^24 they give a value from 0
        // up to, but not including, 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    // Maps one draw linearly onto a..b, so a draw of 0.25 over 8..92 gives 29. It also works when
    // b is below a.
    float range(float a, float b) { return a + (b - a) * next(); }
};

// ---------------------------------------------------------------------------------------------------
// Painters shared by several environments.

void softDot(ArtCanvas& c) {
    // The mote pictures are white because their colour comes from the particle settings in
    // Ambient. The stop at 0.35 of the radius, 16.8 units out, keeps a bright core before the fall
    // to nothing at 48.
    c.fill(
        S::circle({50, 50}, 48),
        ArtPaint::radial({50, 50}, 48, {{0.0f, white}, {0.35f, withAlpha(white, 0.8f)}, {1.0f, withAlpha(white, 0)}}));
}

void streak(ArtCanvas& c) {
    // Clear at the top and solid at the bottom, so a streak heading down the view leads with its
    // bright end.
    c.fill(S::line({50, 8}, {50, 92}, 7), ArtPaint::linear({50, 8}, withAlpha(white, 0), {50, 92}, white));
}

void flake(ArtCanvas& c) {
    // Three bars through the centre at 0, 60 and 120 degrees make six arms, since each bar reaches
    // 40 units both ways.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * kPi / 3;
        const Vec2 d{std::cos(a) * 40, std::sin(a) * 40};
        c.fill(S::line(Vec2{50, 50} - d, Vec2{50, 50} + d, 7), white);
    }
    c.fill(S::circle({50, 50}, 9), white);
}

void bubble(ArtCanvas& c) {
    c.fill(S::circle({50, 50}, 42), withAlpha(white, 0.12f));
    c.fill(S::ring({50, 50}, 42, 6), withAlpha(white, 0.85f));
    c.fill(S::arc({50, 50}, 30, 7, 200, 250), withAlpha(white, 0.9f));
}

void dash(ArtCanvas& c) {
    // Rectangles are given by centre and half size, so this one is 28 by 80. The corner radius
    // equals the half width, which turns the ends into half circles.
    c.fill(S::roundedRect({50, 50}, {14, 40}, 14), white);
}

// A puff of cloud in two tones.
void puff(ArtCanvas& c, Color top, Color bottom, float alpha) {
    // The circles and the flat base are joined into one shape before filling. Filled one by one at
    // a partial alpha, such as the 0.45 of nightWisp, their overlaps would show as denser patches.
    S body = S::circle({32, 55}, 20) | S::circle({55, 42}, 26) | S::circle({75, 56}, 18) |
             S::roundedRect({52, 66}, {40, 12}, 12);
    c.fill(body, ArtPaint::linear({0, 18}, withAlpha(top, alpha), {0, 80}, withAlpha(bottom, alpha)));
}

// A field of faint stars over the whole canvas.
void starField(ArtCanvas& c, std::uint32_t seed, int count, Color colour, float maxAlpha) {
    // A star takes four draws in a fixed order: x, y, radius, alpha. The alpha range starts at
    // 0.25, so maxAlpha is expected to be above that.
    Scatter s{seed};
    for (int i = 0; i < count; ++i) {
        // The margin of 3 exceeds the largest radius, 1.3, so no star is cut by an edge, which
        // would show where background copies meet. Braces evaluate left to right, so x is drawn
        // before y.
        const Vec2 at{s.range(3, 97), s.range(3, c.height() - 3)};
        const float r = s.range(0.4f, 1.3f);
        c.fill(S::circle(at, r), withAlpha(colour, s.range(0.25f, maxAlpha)));
    }
}

// ---------------------------------------------------------------------------------------------------
// 0 night sky

void nightBackground(ArtCanvas& c) {
    // The haze reaches at most 0.45 of the height from the middle, leaving a twentieth clear at
    // the top and bottom, so stacked copies show no cut edge.
    c.fill(S::ellipse({50, c.height() * 0.5f}, 30, c.height() * 0.45f, 12),
           ArtPaint::radial({50, c.height() * 0.5f}, c.height() * 0.45f, withAlpha(hex(0x8E7CFF), 0.10f),
                            withAlpha(hex(0x8E7CFF), 0)));
    starField(c, 11, 140, white, 0.7f);
    // The sparkles have their own generator, so changing the number of stars above does not move
    // them.
    Scatter s{5};
    for (int i = 0; i < 7; ++i) artkit::sparkle(c, {s.range(8, 92), s.range(10, c.height() - 10)}, s.range(2.5f, 4.5f));
}

void moon(ArtCanvas& c) {
    S disc = S::circle({50, 50}, 34);
    // The halo comes from the full disc, not the crescent, so it stays round. Glows are generally
    // laid before the fill of their shape, so that the fill covers the glow inside it.
    c.glow(disc, withAlpha(hex(0xFFF3C4), 0.35f), 14);
    S crescent = disc - S::circle({64, 40}, 30);
    c.fill(crescent, ArtPaint::radial({34, 56}, 40, hex(0xFFF8DD), hex(0xF2D98A)));
    for (Vec2 p : {Vec2{26, 58}, Vec2{36, 74}, Vec2{22, 42}}) c.fillClipped(S::circle(p, 4), hex(0xE6C877), crescent);
}

void ringedPlanet(ArtCanvas& c) {
    S ball = S::circle({50, 50}, 24);
    S ring = S::ellipse({50, 50}, 44, 11, -18).outline(4);
    const Color ringColour = withAlpha(hex(0xFFD6A5), 0.9f);
    c.fill(ring, ringColour);  // the far half shows behind the planet
    artkit::glossy(c, ball, hex(0x7F6BFF), 3);
    c.fillClipped(S::ellipse({50, 44}, 30, 4, -18), withAlpha(hex(0xB9A9FF), 0.6f), ball);
    // A half plane keeps the side its normal points away from: {0, -1} keeps y above 50, the lower
    // half of the picture, while {0, 1} elsewhere keeps the upper part. Painting this after the
    // ball and its band is what puts the ring in front.
    c.fill(ring & S::halfPlane({50, 50}, {0, -1}), ringColour);  // the near half crosses in front
}

void comet(ArtCanvas& c) {
    S tail = S::polygon({{70, 30}, {12, 84}, {24, 90}, {76, 40}});
    // The gradient runs down the length of the tail, from 0.8 alpha near the head to nothing at
    // the tip. The head is painted later and covers the blunt end.
    c.fill(tail, ArtPaint::linear({72, 34}, withAlpha(hex(0x9BE7FF), 0.8f), {16, 88}, withAlpha(hex(0x9BE7FF), 0)));
    S head = S::circle({74, 32}, 10);
    c.glow(head, withAlpha(hex(0xCFF6FF), 0.6f), 12);
    c.fill(head, white);
}

void nightWisp(ArtCanvas& c) {
    puff(c, hex(0xB8B0FF), hex(0x6E62C9), 0.45f);
}

// ---------------------------------------------------------------------------------------------------
// 1 deep sea

void seaBackground(ArtCanvas& c) {
    const float h = c.height();
    for (float x : {18.0f, 46.0f, 70.0f}) {
        // Faded at both ends, so that copies above and below join without a seam.
        c.fill(S::polygon({{x, 0}, {x + 14, 0}, {x + 34, h}, {x + 16, h}}),
               ArtPaint::linear(
                   {0, 0}, {0, h},
                   {{0.0f, withAlpha(white, 0)}, {0.5f, withAlpha(white, 0.1f)}, {1.0f, withAlpha(white, 0)}}));
    }
    // Kelp along both edges, waving with a period that divides the height so that copies join.
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 2; ++k) {
            std::vector<Vec2> pts;
            // The strands start 5 and 12 units in from the left edge, and at 95 and 88 on the
            // right, mirroring them.
            const float x0 = side == 0 ? 5.0f + 7.0f * static_cast<float>(k) : 95.0f - 7.0f * static_cast<float>(k);
            // Both ends are included: 61 points run from y = 0 to y = h, so the strand spans the
            // full height.
            for (int i = 0; i <= 60; ++i) {
                const float y = h * static_cast<float>(i) / 60.0f;
                // Strand 0 makes three whole waves and strand 1 four. The sine is therefore zero
                // with the same slope at both ends, and a strand leaves the bottom at x0 just as
                // the next copy picks it up at the top.
                pts.push_back({x0 + 3.5f * std::sin(2 * kPi * (3 + k) * y / h), y});
            }
            c.fill(S::polyline(pts, 3.2f), withAlpha(hex(0x1E7F5C), 0.55f));
        }
    }
    starField(c, 21, 40, hex(0xBFF4FF), 0.35f);
}

void jellyfish(ArtCanvas& c) {
    const Color body = hex(0xFF8FD1);
    // The tentacles go down before the dome, so the dome's lower edge lies over their upper ends.
    for (float x : {36.0f, 46.0f, 56.0f, 66.0f}) {
        c.fill(S::bezier({x, 50}, {x - 10, 70}, {x + 2, 94}, 3), withAlpha(body, 0.6f));
    }
    S dome = S::ellipse({51, 42}, 26, 22) & S::halfPlane({51, 50}, {0, 1});  // the upper half
    c.glow(dome, withAlpha(body, 0.35f), 10);
    c.fill(dome, ArtPaint::radial({44, 32}, 30, withAlpha(tint(body, 0.5f), 0.95f), withAlpha(body, 0.75f)));
    c.fill(S::arc({51, 42}, 18, 3, 200, 250), withAlpha(white, 0.7f));
}

void fishSchool(ArtCanvas& c) {
    const Vec2 places[] = {{28, 36}, {58, 28}, {46, 58}, {74, 52}, {30, 74}};
    for (Vec2 p : places) {
        // The fish faces left: its nose is at p.x - 10 and its fin ends at p.x + 16. Joining body
        // and fin lets one gradient between those same two x values run across both, so moving one
        // needs the other changed.
        S fish = S::ellipse(p, 10, 5) | S::polygon({{p.x + 8, p.y}, {p.x + 16, p.y - 6}, {p.x + 16, p.y + 6}});
        c.fill(fish, ArtPaint::linear({p.x - 10, 0}, hex(0xFFD166), {p.x + 16, 0}, hex(0xFF8C69)));
        c.fill(S::circle({p.x - 5, p.y - 1}, 1.4f), ink);
    }
}

void bubbleCluster(ArtCanvas& c) {
    Scatter s{7};
    for (int i = 0; i < 7; ++i) {
        // Centres within 25..75 and 20..85 with radii of at most 14 keep every bubble on the
        // canvas: the extremes are x = 11 and 89, y = 6 and 99.
        const Vec2 at{s.range(25, 75), s.range(20, 85)};
        const float r = s.range(5, 14);
        c.fill(S::circle(at, r), withAlpha(white, 0.1f));
        c.fill(S::ring(at, r, 2), withAlpha(white, 0.7f));
        c.fill(S::arc(at, r * 0.65f, 1.8f, 200, 250), withAlpha(white, 0.8f));
    }
}

void coral(ArtCanvas& c) {
    const Color pink = hex(0xFF7F7F);
    c.fill(S::polyline({{50, 98}, {50, 60}, {36, 38}, {30, 18}}, 8), pink);
    c.fill(S::polyline({{50, 70}, {66, 46}, {70, 22}}, 7), pink);
    c.fill(S::polyline({{42, 50}, {52, 30}}, 6), pink);
    c.fill(S::polyline({{60, 58}, {80, 50}}, 6), pink);
    // These knobs sit on the free ends of the branches above, so their coordinates must change
    // along with the polylines.
    for (Vec2 p : {Vec2{30, 18}, Vec2{70, 22}, Vec2{52, 30}, Vec2{80, 50}}) c.fill(S::circle(p, 5), tint(pink, 0.3f));
}

void bubbleHelmet(ArtCanvas& c) {
    // The fill is nearly clear because this picture is drawn over the player, who has to stay
    // visible inside it.
    c.fill(S::circle({50, 50}, 46), withAlpha(hex(0xBFF4FF), 0.12f));
    c.fill(S::ring({50, 50}, 46, 3.5f), withAlpha(white, 0.75f));
    c.fill(S::arc({50, 50}, 38, 5, 200, 245), withAlpha(white, 0.85f));
    c.fill(S::circle({74, 30}, 3), withAlpha(white, 0.8f));
}

// ---------------------------------------------------------------------------------------------------
// 2 sunset

void sunsetBackground(ArtCanvas& c) {
    Scatter s{31};
    const Color tones[] = {hex(0xFFB38A), hex(0xFF8FA3), hex(0xC779D0)};
    for (int i = 0; i < 12; ++i) {
        const Vec2 at{s.range(10, 90), s.range(8, c.height() - 8)};
        const float w = s.range(14, 30);
        const float t = s.range(1.2f, 2.4f);
        // The corner radius equals the half height, giving bars with round ends. Their half width
        // of up to 30 may carry them past the sides, but the vertical margin of 8 keeps them off
        // the top and bottom edges.
        c.fill(S::roundedRect(at, {w, t}, t), withAlpha(tones[i % 3], s.range(0.12f, 0.24f)));
    }
}

void lowSun(ArtCanvas& c) {
    S disc = S::circle({50, 50}, 30);
    c.glow(disc, withAlpha(hex(0xFFD27F), 0.45f), 18);
    c.fill(disc, ArtPaint::linear({50, 20}, hex(0xFFE9A8), {50, 80}, hex(0xFF8A5B)));
    // The slits are cut last because erasing acts on what is already painted. Their half width of
    // 32 passes the disc's radius of 30, so they cross it completely, and the strength of 0.8
    // leaves a trace of colour in them.
    for (float y : {56.0f, 64.0f, 72.0f}) c.erase(S::roundedRect({50, y}, {32, 1.6f}, 1.6f), 0.8f);
}

void birds(ArtCanvas& c) {
    const Vec2 places[] = {{30, 40}, {52, 30}, {66, 46}, {44, 58}};
    for (Vec2 p : places) {
        // The two wings mirror each other about the 270 degree direction: 200..320 reflects to
        // 220..340.
        c.fill(S::arc(p + Vec2{-5, 0}, 6, 2.2f, 200, 320), hex(0x4A2545));
        c.fill(S::arc(p + Vec2{5, 0}, 6, 2.2f, 220, 340), hex(0x4A2545));
    }
}

void balloon(ArtCanvas& c) {
    S envelope = S::circle({50, 38}, 26) | S::polygon({{30, 50}, {70, 50}, {56, 70}, {44, 70}});
    c.fill(envelope, hex(0xFF6B6B));
    // The stripes run from y = 8 to 76, longer than the envelope, and the clip trims them to its
    // outline.
    for (float x : {40.0f, 60.0f}) c.fillClipped(S::ellipse({x, 42}, 5, 34), hex(0xFFD166), envelope);
    c.fill(S::line({45, 70}, {46, 80}, 1.2f) | S::line({55, 70}, {54, 80}, 1.2f), hex(0x6A2C70));
    c.fill(S::roundedRect({50, 84}, {6, 4}, 1.5f), hex(0x8A4A22));
    c.fill(S::arc({50, 38}, 19, 3, 200, 250), withAlpha(white, 0.6f));
}

void sunsetCloud(ArtCanvas& c) {
    puff(c, hex(0xFFD1DC), hex(0xE8587A), 0.6f);
}

// ---------------------------------------------------------------------------------------------------
// 3 forest

void forestBackground(ArtCanvas& c) {
    const float h = c.height();
    const Color trunk = withAlpha(hex(0x0B2115), 0.65f);
    // The trunks extend 2 units beyond the canvas at the top and bottom, which keeps their own
    // ends out of the picture and lets stacked copies read as one trunk. The poles, pipes and
    // towers below use the same overshoot.
    for (float x : {6.0f, 17.0f, 86.0f, 95.0f}) c.fill(S::roundedRect({x, h * 0.5f}, {3.5f, h * 0.5f + 2}, 0), trunk);
    Scatter s{41};
    for (int i = 0; i < 16; ++i) {
        const bool left = i % 2 == 0;
        // Even numbers go left and odd ones right, leaving the middle of the view open for play.
        // Either branch takes exactly one draw for x, so the side does not disturb the sequence.
        const Vec2 at{left ? s.range(4, 28) : s.range(72, 96), s.range(12, h - 12)};
        c.fill(S::circle(at, s.range(6, 11)) | S::circle(at + Vec2{6, 4}, s.range(5, 9)),
               withAlpha(hex(0x1F4D2C), 0.55f));
    }
    starField(c, 43, 30, hex(0xE8FF9A), 0.5f);
}

void bigLeaf(ArtCanvas& c) {
    S leaf = S::ellipse({50, 50}, 20, 38, 30);
    c.fill(leaf, ArtPaint::linear({30, 20}, hex(0x9BDB6E), {70, 80}, hex(0x3F8F3A)));
    // The vein is limited to the leaf grown by 2 units rather than to the leaf itself, so its ends
    // may stick out slightly, like a stalk.
    c.fill(S::line({68, 82}, {34, 22}, 2.2f) & leaf.inflated(2), withAlpha(hex(0xD8F5B8), 0.8f));
}

void mushroom(ArtCanvas& c) {
    c.fill(S::roundedRect({50, 70}, {9, 18}, 6), hex(0xF4E8D0));
    // The cut at y = 56 lies below the ellipse's centre, giving the cap a flat underside. The
    // stalk starts at y = 52, so its top 4 units are hidden when the cap is painted over it.
    S cap = S::ellipse({50, 48}, 32, 22) & S::halfPlane({50, 56}, {0, 1});
    artkit::glossy(c, cap, hex(0xE5484D), 3);
    for (Vec2 p : {Vec2{36, 44}, Vec2{52, 36}, Vec2{64, 46}}) c.fillClipped(S::circle(p, 4.5f), cream, cap);
}

void acorn(ArtCanvas& c) {
    S nut = S::ellipse({50, 58}, 18, 24);
    artkit::glossy(c, nut, hex(0xC8743A), 3);
    S cap = S::ellipse({50, 38}, 22, 12);
    c.fill(cap, hex(0x7A4A22));
    c.fill(S::line({50, 28}, {56, 16}, 3), hex(0x5A3518));
}

void leafyBranch(ArtCanvas& c) {
    c.fill(S::polyline({{10, 80}, {40, 60}, {90, 30}}, 3.5f), hex(0x5A3518));
    Scatter s{47};
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{s.range(20, 85), s.range(25, 75)};
        // The leaves are painted over the branch, so they hide parts of it. A leaf takes three
        // draws: x, y and a tilt of up to 60 degrees either way.
        c.fill(S::ellipse(at, 8, 15, s.range(-60, 60)), withAlpha(hex(0x4FA34A), 0.9f));
    }
}

void sprout(ArtCanvas& c) {
    // The stem's foot is at y = 95, near the bottom of the picture, because this is placed on top
    // of the player. At the theme's size of 0.45 and height of 0.6, the foot lands about 0.4 units
    // above the player's origin.
    c.fill(S::bezier({50, 95}, {48, 70}, {52, 52}, 4), hex(0x3F8F3A));
    S left = S::ellipse({34, 46}, 18, 9, -25);
    S right = S::ellipse({66, 40}, 20, 10, 25);
    c.fill(left, ArtPaint::linear({18, 40}, hex(0xB9EF8A), {52, 50}, hex(0x4FA34A)));
    c.fill(right, ArtPaint::linear({84, 34}, hex(0xB9EF8A), {48, 46}, hex(0x4FA34A)));
}

// ---------------------------------------------------------------------------------------------------
// 4 toxic swamp

void swampBackground(ArtCanvas& c) {
    const float h = c.height();
    const Color pipe = withAlpha(hex(0x223319), 0.8f);
    for (float x : {8.0f, 92.0f}) {
        c.fill(S::roundedRect({x, h * 0.5f}, {5, h * 0.5f + 2}, 0), pipe);
        for (int k = 0; k < 4; ++k) {
            // The collars sit at 0.125, 0.375, 0.625 and 0.875 of the height. Half a gap is left
            // at each end, so the spacing across a join is a quarter of the height as well.
            c.fill(S::roundedRect({x, h * (0.125f + 0.25f * static_cast<float>(k))}, {6.5f, 2.5f}, 1),
                   withAlpha(hex(0x3A5226), 0.9f));
        }
    }
    Scatter s{53};
    for (int i = 0; i < 10; ++i) {
        // A drip extends 13.4 units below this point, so stopping at h - 20 keeps its drop above
        // the bottom edge. The x values are the inner sides of the two pipes.
        const Vec2 at{i % 2 == 0 ? 14.0f : 86.0f, s.range(10, h - 20)};
        c.fill(S::roundedRect(at + Vec2{0, 5}, {1.4f, 5}, 1.4f) | S::circle(at + Vec2{0, 11}, 2.4f),
               withAlpha(hex(0xB6F23A), 0.6f));
    }
    starField(c, 57, 40, hex(0xD4FF3A), 0.35f);
}

void toxicBarrel(ArtCanvas& c) {
    S barrel = S::roundedRect({50, 54}, {22, 30}, 6);
    artkit::glossy(c, barrel, hex(0xC7D83A), 3);
    for (float y : {34.0f, 74.0f}) c.fillClipped(S::roundedRect({50, y}, {24, 2.5f}, 1), hex(0x6B7A1A), barrel);
    c.fill(S::circle({50, 54}, 9), hex(0x2F3A0E));
    // Painted in the barrel's own colour, so the star reads as cut out of the dark disc. A change
    // to the barrel colour belongs here too.
    c.fill(S::star({50, 54}, 3, 8, 3, -90), hex(0xC7D83A));
    c.fill(S::roundedRect({60, 86}, {2.5f, 6}, 2.5f) | S::circle({60, 92}, 3.5f), hex(0x9BDB1F));
}

void glowCap(ArtCanvas& c) {
    c.fill(S::roundedRect({50, 70}, {7, 18}, 5), hex(0x5E6B4A));
    S cap = S::ellipse({50, 50}, 28, 18) & S::halfPlane({50, 56}, {0, 1});
    c.glow(cap, withAlpha(hex(0xB6FF3A), 0.5f), 14);
    c.fill(cap, ArtPaint::radial({44, 42}, 30, hex(0xE8FF9A), hex(0x7AC70C)));
}

void bubblingPool(ArtCanvas& c) {
    S pool = S::ellipse({50, 72}, 38, 12);
    c.glow(pool, withAlpha(hex(0x9BDB1F), 0.35f), 10);
    c.fill(pool, hex(0x6FA812));
    for (Vec2 p : {Vec2{38, 58}, Vec2{56, 50}, Vec2{66, 62}, Vec2{48, 36}}) {
        c.fill(S::ring(p, 5, 2), withAlpha(hex(0xD4FF3A), 0.8f));
    }
}

void slimeBlob(ArtCanvas& c) {
    // The smooth unions melt the three circles into one soft body, with 8 setting how far the
    // joints are rounded. The drip is then added with a plain union, and the whole takes one fill
    // so the gradient runs on into it.
    S blob = S::circle({50, 40}, 22).smoothUnion(S::circle({34, 56}, 14), 8).smoothUnion(S::circle({64, 58}, 12), 8);
    blob = blob | S::roundedRect({40, 78}, {3, 12}, 3) | S::circle({40, 90}, 5);
    c.fill(blob, ArtPaint::linear({0, 18}, hex(0xD4FF3A), {0, 95}, hex(0x7AC70C)));
    c.fill(S::arc({50, 40}, 15, 3, 200, 250), withAlpha(white, 0.6f));
}

void toxicAura(ArtCanvas& c) {
    // The stops at 0.6, 0.8 and 1.0 of the radius 50 fall at 30, 40 and 50 units. The colour is
    // thus strongest on the ring's own radius of 40 and fades both inwards and outwards.
    c.fill(S::ring({50, 50}, 40, 10), ArtPaint::radial({50, 50}, 50,
                                                       {{0.6f, withAlpha(hex(0xB6FF3A), 0)},
                                                        {0.8f, withAlpha(hex(0xB6FF3A), 0.45f)},
                                                        {1.0f, withAlpha(hex(0xB6FF3A), 0)}}));
}

// ---------------------------------------------------------------------------------------------------
// 5 ice cave

void iceBackground(ArtCanvas& c) {
    const float h = c.height();
    for (float x : {7.0f, 93.0f}) {
        c.fill(S::roundedRect({x, h * 0.5f}, {6, h * 0.5f + 2}, 0), withAlpha(hex(0x9ADFFF), 0.25f));
        c.fill(S::roundedRect({x - 2, h * 0.5f}, {1.2f, h * 0.5f + 2}, 0), withAlpha(white, 0.3f));
    }
    Scatter s{61};
    for (int i = 0; i < 14; ++i) {
        // The lowest start is h - 30 and the longest icicle 22, so a tip stays at least 8 units
        // above the bottom edge and is not cut at a join.
        const float x = s.range(14, 86), y = s.range(6, h - 30);
        const float len = s.range(8, 22);
        c.fill(S::polygon({{x - 3, y}, {x + 3, y}, {x, y + len}}), withAlpha(hex(0xDDF6FF), 0.35f));
    }
    for (int i = 0; i < 6; ++i) artkit::sparkle(c, {s.range(10, 90), s.range(10, h - 10)}, s.range(2, 3.5f));
}

void crystalCluster(ArtCanvas& c) {
    // Draws one crystal standing on base. The angle is in degrees from upright, positive leaning
    // right, and the point rises 1.6 widths above the shoulders: the middle one is 56 + 17.6 =
    // 73.6 units tall.
    auto shard = [&](Vec2 base, float len, float w, float angle) {
        const float a = angle * kPi / 180;
        // y grows downwards, hence the minus sign. At angle 0 these are (0, -1) and (1, 0), and
        // they stay at right angles for any lean.
        const Vec2 up{std::sin(a), -std::cos(a)}, side{std::cos(a), std::sin(a)};
        S s = S::polygon({base - side * w, base - side * w + up * len, base + up * (len + w * 1.6f),
                          base + side * w + up * len, base + side * w});
        c.fill(s, ArtPaint::linear(base, hex(0x5FC8F5), base + up * len, hex(0xE8FBFF)));
        // A pale overlay on the right of the centre line only, which makes the crystal look
        // faceted.
        c.fill(S::polygon({base, base + up * (len + w * 1.6f), base + side * w + up * len, base + side * w}),
               withAlpha(white, 0.25f));
    };
    shard({40, 90}, 40, 9, -22);
    shard({62, 90}, 34, 8, 24);
    // Drawn last so that the tall upright crystal stands in front of the two leaning ones.
    shard({50, 92}, 56, 11, 0);
}

void snowflakeBig(ArtCanvas& c) {
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * kPi / 3;
        const Vec2 d{std::cos(a), std::sin(a)};
        // The spoke direction turned by a right angle. Adding it to or subtracting it from d gives
        // barbs at 45 degrees to the spoke, about 9.9 units long.
        const Vec2 n{-d.y, d.x};
        c.fill(S::line({50, 50}, Vec2{50, 50} + d * 40, 4), withAlpha(white, 0.9f));
        for (float t : {20.0f, 30.0f}) {
            const Vec2 p = Vec2{50, 50} + d * t;
            c.fill(S::line(p, p + (d + n) * 7, 3) | S::line(p, p + (d - n) * 7, 3), withAlpha(white, 0.9f));
        }
    }
}

void frozenGem(ArtCanvas& c) {
    S gem = S::polygon({{50, 14}, {80, 40}, {50, 88}, {20, 40}});
    c.glow(gem, withAlpha(hex(0xBDEBFF), 0.4f), 10);
    c.fill(gem, ArtPaint::linear({20, 20}, hex(0xE8FBFF), {80, 88}, hex(0x2FA8E0)));
    c.fill(S::polygon({{50, 14}, {64, 40}, {50, 88}}), withAlpha(white, 0.2f));
    c.fill(S::polyline({{20, 40}, {80, 40}}, 1.5f), withAlpha(white, 0.6f));
}

void icicles(ArtCanvas& c) {
    c.fill(S::roundedRect({50, 12}, {44, 8}, 6), withAlpha(hex(0xDDF6FF), 0.9f));
    Scatter s{67};
    // Whole-number steps are exact in float, so the count is certain: seven icicles at 12, 23, 34,
    // 45, 56, 67 and 78, the next one at 89 being past the limit. The longest tip reaches y = 94.
    for (float x = 12; x <= 88; x += 11) {
        const float len = s.range(30, 80);
        c.fill(S::polygon({{x - 5, 14}, {x + 5, 14}, {x, 14 + len}}),
               ArtPaint::linear({x, 14}, hex(0xE8FBFF), {x, 14 + len}, withAlpha(hex(0x7FD6FF), 0.6f)));
    }
}

// ---------------------------------------------------------------------------------------------------
// 6 candy

void candyPole(ArtCanvas& c, float x, float h, float halfWidth) {
    // The pole is kept as a shape because the stripes are clipped to it below.
    S pole = S::roundedRect({x, h * 0.5f}, {halfWidth, h * 0.5f + 2}, 0);
    c.fill(pole, withAlpha(white, 0.55f));
    const int stripes = 24;  // a whole number along the height, so copies join
    // Both ends are needed for the join. A stripe climbs 6 units from left to right, so the one at
    // y = 0 shows mainly its left part and the one at y = h its right part, and together they make
    // a whole stripe across two copies.
    for (int k = -1; k <= stripes; ++k) {
        const float y = h * static_cast<float>(k) / static_cast<float>(stripes);
        // The stripe is 1 unit wider than the pole on both sides, and the clip cuts it back to the
        // pole's edge. For a height of 333.3 the stripes are about 13.9 units apart.
        c.fillClipped(S::polygon({{x - halfWidth - 1, y},
                                  {x + halfWidth + 1, y - 6},
                                  {x + halfWidth + 1, y},
                                  {x - halfWidth - 1, y + 6}}),
                      withAlpha(hex(0xFF4F9A), 0.6f), pole);
    }
}

void candyBackground(ArtCanvas& c) {
    const float h = c.height();
    candyPole(c, 7, h, 4.5f);
    candyPole(c, 93, h, 4.5f);
    Scatter s{71};
    const Color dots[] = {hex(0xFF4F9A), hex(0x7BDFF2), hex(0xFFE066), hex(0xB388FF)};
    for (int i = 0; i < 40; ++i) {
        // The dots keep to 16..84. The poles end at 11.5 and 88.5, so even the largest dot, of
        // radius 1.8, stays clear of them.
        c.fill(S::circle({s.range(16, 84), s.range(4, h - 4)}, s.range(0.8f, 1.8f)), withAlpha(dots[i % 4], 0.45f));
    }
}

void lollipop(ArtCanvas& c) {
    c.fill(S::roundedRect({50, 74}, {2.5f, 22}, 2.5f), cream);
    S disc = S::circle({50, 40}, 28);
    c.fill(disc, hex(0xFFF0F6));
    for (int k = 0; k < 4; ++k) {
        // Four arcs at radii 6, 12, 18 and 24, each 250 degrees long and begun 70 degrees after
        // the last. The shifted gaps give the look of a swirl without a true spiral.
        c.fillClipped(S::arc({50, 40}, 6.0f + 6.0f * static_cast<float>(k), 3.2f, static_cast<float>(k) * 70,
                             static_cast<float>(k) * 70 + 250),
                      k % 2 == 0 ? hex(0xFF4F9A) : hex(0x7BDFF2), disc);
    }
    c.fill(S::arc({50, 40}, 22, 3, 200, 245), withAlpha(white, 0.7f));
}

void wrappedSweet(ArtCanvas& c) {
    c.fill(S::polygon({{30, 50}, {8, 34}, {8, 66}}) | S::polygon({{70, 50}, {92, 34}, {92, 66}}), hex(0x7BDFF2));
    S sweet = S::ellipse({50, 50}, 24, 17);
    artkit::glossy(c, sweet, hex(0xFF6FB5), 3);
    for (float x : {42.0f, 58.0f}) c.fillClipped(S::line({x - 4, 34}, {x + 4, 66}, 3), withAlpha(white, 0.6f), sweet);
}

void donut(ArtCanvas& c) {
    S ring = S::circle({50, 52}, 32) - S::circle({50, 52}, 11);
    c.fill(ring, hex(0xE2A46A));
    // The icing is narrower than the dough at both edges, 29 against 32 outside and 13 against 11
    // at the hole, so a rim of dough shows. The small circle blended in at the lower left is a
    // drip.
    S icing = (S::circle({50, 50}, 29) - S::circle({50, 50}, 13)).smoothUnion(S::circle({30, 66}, 5), 4);
    c.fill(icing, hex(0xFF8FC7));
    Scatter s{73};
    const Color bits[] = {white, hex(0x7BDFF2), hex(0xFFE066)};
    for (int i = 0; i < 14; ++i) {
        // Radii of 16..26 keep the start of each sprinkle on the icing, and the clip trims an end
        // that runs over. The sprinkle's direction is worked out from its angle, so it costs no
        // extra draw.
        const float a = s.range(0, 2 * kPi), r = s.range(16, 26);
        const Vec2 p{50 + std::cos(a) * r, 50 + std::sin(a) * r};
        c.fillClipped(S::line(p, p + Vec2{std::cos(a * 3), std::sin(a * 3)} * 4, 2), bits[i % 3], icing);
    }
}

void cottonCandy(ArtCanvas& c) {
    puff(c, hex(0xFFC4E1), hex(0xA8E6F0), 0.85f);
}

void bow(ArtCanvas& c) {
    const Color pink = hex(0xFF4F9A);
    S wings = S::polygon({{50, 50}, {14, 24}, {10, 72}}) | S::polygon({{50, 50}, {86, 24}, {90, 72}});
    // Growing the two sharp triangles by 3 units softens their corners and merges them at the
    // centre. The knot is painted later and covers the joint.
    artkit::glossy(c, wings.inflated(3), pink, 3, false);
    c.fill(S::roundedRect({50, 50}, {9, 11}, 4), shade(pink, 0.85f));
    c.fill(S::arc({30, 44}, 10, 2.5f, 200, 260), withAlpha(white, 0.6f));
}

// ---------------------------------------------------------------------------------------------------
// 7 volcano

void rockWall(ArtCanvas& c, bool left, float h, std::uint32_t seed) {
    // The two walls get different seeds, so the right side is not a mirror image of the left.
    Scatter s{seed};
    std::vector<Vec2> pts;
    const float edge = left ? 0 : 100;
    // The outline starts and ends on the canvas edge, 2 units outside the picture, with the jagged
    // inner side between. The points must stay in this top to bottom order for the polygon not to
    // cross itself.
    pts.push_back({edge, -2});
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        const float y = h * static_cast<float>(i) / static_cast<float>(steps);
        // The first and last points take the fixed depth without a draw, leaving nine random
        // depths between them.
        const float depth = (i == 0 || i == steps) ? 12 : s.range(7, 19);  // joins its neighbours' copies
        pts.push_back({left ? depth : 100 - depth, y});
    }
    pts.push_back({edge, h + 2});
    S wall = S::polygon(pts);
    c.fill(wall, withAlpha(hex(0x2A1714), 0.9f));
    for (int i = 0; i < 5; ++i) {
        const float y = s.range(10, h - 10);
        const float x = left ? s.range(3, 8) : 100 - s.range(3, 8);
        // Turns the vein towards the middle of the canvas on either wall.
        const float dir = left ? 1.0f : -1.0f;
        S vein = S::polyline({{x, y}, {x + dir * 4, y + 6}, {x + dir * 2, y + 13}}, 1.4f);
        c.glow(vein, withAlpha(hex(0xFF7A1A), 0.5f), 3);
        // A vein starting 8 units in reaches 12, while the wall may be only 7 deep there. The clip
        // stops the bright line from hanging in the air; the faint glow is allowed to spill.
        c.fillClipped(vein, hex(0xFFB347), wall);
    }
}

void volcanoBackground(ArtCanvas& c) {
    const float h = c.height();
    rockWall(c, true, h, 79);
    rockWall(c, false, h, 83);
    starField(c, 89, 30, hex(0xFFB347), 0.4f);
}

void lavaRock(ArtCanvas& c) {
    S rock = S::polygon({{20, 70}, {28, 36}, {52, 22}, {76, 34}, {84, 66}, {60, 82}, {34, 82}});
    artkit::glossy(c, rock.inflated(2), hex(0x4A3B36), 3, false);
    S crack = S::polyline({{34, 44}, {48, 54}, {44, 68}, {58, 76}}, 2.5f) | S::polyline({{48, 54}, {66, 46}}, 2);
    // The glow starts from the part of the crack inside the rock, and the fill is clipped to the
    // rock as well, so the light stays tied to it.
    c.glow(crack & rock, withAlpha(hex(0xFF7A1A), 0.6f), 5);
    c.fillClipped(crack, hex(0xFFC15E), rock);
}

void flame(ArtCanvas& c) {
    // A circle blended with a tall triangle gives the teardrop. The inner flame repeats this at a
    // smaller size and lower down, so the red body still surrounds it.
    S outer = S::circle({50, 64}, 24).smoothUnion(S::polygon({{34, 58}, {50, 8}, {66, 58}}), 10);
    c.glow(outer, withAlpha(hex(0xFF7A1A), 0.5f), 12);
    c.fill(outer, ArtPaint::linear({50, 10}, hex(0xFF4D2E), {50, 88}, hex(0xFF9F2E)));
    S inner = S::circle({50, 70}, 13).smoothUnion(S::polygon({{42, 66}, {50, 36}, {58, 66}}), 6);
    c.fill(inner, ArtPaint::linear({50, 36}, hex(0xFFD93D), {50, 84}, hex(0xFFF6C4)));
}

void smokingVent(ArtCanvas& c) {
    for (int k = 0; k < 4; ++k) {
        const float t = static_cast<float>(k);
        // The puffs rise, drift right, grow and thin out: the first is at (46, 52) with radius 9
        // and alpha 0.45, the last at (58, 16) with radius 18 and alpha 0.21.
        c.fill(S::circle({46 + t * 4, 52 - t * 12}, 9 + t * 3), withAlpha(hex(0x8C7F7A), 0.45f - t * 0.08f));
    }
    S cone = S::polygon({{18, 92}, {40, 64}, {60, 64}, {82, 92}});
    c.fill(cone, hex(0x3B2A26));
    // This glow goes on after the cone so that it lights the rim; laid earlier, the cone would
    // cover its lower half.
    c.glow(S::ellipse({50, 64}, 10, 3), withAlpha(hex(0xFF7A1A), 0.7f), 6);
    c.fill(S::ellipse({50, 64}, 10, 3), hex(0xFFB347));
}

void emberRock(ArtCanvas& c) {
    S rock = S::polygon({{14, 80}, {24, 40}, {50, 26}, {78, 38}, {88, 78}});
    c.fill(rock, hex(0x3B2A26));
    c.glow(S::ellipse({50, 80}, 34, 4), withAlpha(hex(0xFF7A1A), 0.5f), 8);
    c.fillClipped(S::polyline({{30, 70}, {44, 56}, {60, 64}}, 2), hex(0xFF9F2E), rock);
}

// ---------------------------------------------------------------------------------------------------
// 8 neon city

void tower(ArtCanvas& c, float x, float halfWidth, float h, std::uint32_t seed) {
    c.fill(S::roundedRect({x, h * 0.5f}, {halfWidth, h * 0.5f + 2}, 0), withAlpha(hex(0x140A2E), 0.92f));
    Scatter s{seed};
    const int rows = 40;  // a whole number of floors along the height, so copies join
    const Color lit[] = {hex(0x2DE2E6), hex(0xF706CF), hex(0xFFE066)};
    for (int r = 0; r < rows; ++r) {
        // Windows sit at the middle of their floor, so half a floor is left at each end and the
        // spacing carries on across a join. At a height of 333.3 a floor is about 8.3 units.
        const float y = h * (static_cast<float>(r) + 0.5f) / static_cast<float>(rows);
        // The columns stay 2.5 units inside the walls. A half width of 8 gives windows at -5.5,
        // -1.5 and 2.5, and one of 7 gives -4.5, -0.5 and 3.5, so both towers have three columns.
        for (float dx = -halfWidth + 2.5f; dx <= halfWidth - 2.5f; dx += 4) {
            // Roughly 55 in 100 windows stay dark. A dark window uses one draw and a lit one two,
            // so changing this threshold rearranges all the windows after the first that differs.
            if (s.next() < 0.55f) continue;
            c.fill(S::roundedRect({x + dx, y}, {1.1f, 1.4f}, 0.3f), withAlpha(lit[r % 3], s.range(0.35f, 0.85f)));
        }
    }
}

void neonBackground(ArtCanvas& c) {
    const float h = c.height();
    tower(c, 8, 8, h, 97);
    tower(c, 93, 7, h, 101);
    starField(c, 103, 25, hex(0xF706CF), 0.3f);
}

void neonRing(ArtCanvas& c) {
    S ring = S::ring({50, 50}, 32, 6);
    c.glow(ring, withAlpha(hex(0xF706CF), 0.6f), 12);
    // The tube look is three layers: a wide glow, a coloured band and a thin white core.
    // neonTriangle and neonArrow are built the same way, and the order matters because each layer
    // partly covers the one before.
    c.fill(ring, hex(0xFF9CF0));
    c.fill(S::ring({50, 50}, 32, 2), white);
}

void neonTriangle(ArtCanvas& c) {
    S tri = S::polygon({{50, 16}, {84, 78}, {16, 78}}).outline(5);
    c.glow(tri, withAlpha(hex(0x2DE2E6), 0.6f), 12);
    c.fill(tri, hex(0x9FF9FB));
    c.fill(S::polygon({{50, 16}, {84, 78}, {16, 78}}).outline(1.6f), white);
}

void blimp(ArtCanvas& c) {
    S body = S::ellipse({48, 46}, 36, 15);
    artkit::glossy(c, body, hex(0x5B4B8A), 3);
    c.fill(S::polygon({{80, 46}, {94, 32}, {94, 60}}), hex(0x3F3366));
    c.fill(S::roundedRect({46, 66}, {10, 4}, 2), hex(0x3F3366));
    S band = S::roundedRect({44, 46}, {20, 3.5f}, 2);
    c.glow(band, withAlpha(hex(0x2DE2E6), 0.6f), 5);
    c.fillClipped(band, hex(0x9FF9FB), body);
}

void neonArrow(ArtCanvas& c) {
    S arrow = S::polyline({{20, 50}, {76, 50}}, 6) | S::polyline({{56, 30}, {78, 50}, {56, 70}}, 6);
    c.glow(arrow, withAlpha(hex(0xF706CF), 0.6f), 10);
    c.fill(arrow, hex(0xFF9CF0));
    c.fill(S::polyline({{20, 50}, {76, 50}}, 2) | S::polyline({{56, 30}, {78, 50}, {56, 70}}, 2), white);
}

void headband(ArtCanvas& c) {
    S band = S::roundedRect({50, 50}, {44, 10}, 10);
    c.glow(band, withAlpha(hex(0x2DE2E6), 0.55f), 8);
    c.fill(band, ArtPaint::linear({6, 50}, hex(0x2DE2E6), {94, 50}, hex(0xF706CF)));
    c.fill(S::roundedRect({40, 45}, {26, 2.2f}, 2.2f), withAlpha(white, 0.75f));
    c.fill(S::circle({50, 50}, 5), white);
}

// ---------------------------------------------------------------------------------------------------
// The environments.

using Painter = void (*)(ArtCanvas&);

// Selects one of the shared particle pictures in moteSprite.
enum class Mote { Dot, Streak, Flake, Bubble, Dash };

// The drifting particles of the camera element.
struct Ambient {
    // The table fills these fields by position, so their order here must match its rows. These two
    // are the ends of the range of starting colours.
    Color from, to;
    ParticleSystem::Range size, speed, lifetime;
    float rate;
    float heading;  // degrees: 0 up, 180 down
    float wander;   // 0 straight along the heading .. 1 any direction
    bool world;     // particles stay in the world while the camera climbs past them
    Mote mote;
    float spin;  // degrees per second either way
};

// One environment's settings, filled by position in the table below. Colours, art and particles
// are kept together so that the builders need nothing but the environment number.
struct Theme {
    // Goes into object names and sprite paths, so it must be unique: two rows with one key would
    // share whichever picture was made first.
    const char* key;
    // Painters are plain functions that take only a canvas. They carry no state, so the painting
    // can be put off until the picture is needed.
    Painter background;
    Painter cores[3];
    Painter side;
    float sideSize;     // world units across
    Painter accessory;  // on the blob where the colour file shows it; none for some environments
    // The position and size matter only when an accessory is set; the other rows leave them empty
    // and zero.
    Vec2 accessoryAt;   // local to the player
    float accessorySize;
    Ambient ambient;
    Color glow;    // the darkness element
    Color marker;  // the height marker
};

// The index is the environment number used throughout. There must be a row for each environment: a
// missing one would be zero filled, and its null key cannot be made into a string.
const Theme kThemes[kEnvironmentCount] = {
    {"night",
     nightBackground,
     {moon, ringedPlanet, comet},
     nightWisp,
     1.8f,
     nullptr,
     {},
     0,
     {hex(0xFFFFFF), hex(0xBFD7FF), {0.03f, 0.08f}, {0.0f, 0.05f}, {2.5f, 4.5f}, 7, 0, 1, false, Mote::Dot, 0},
     hex(0x8E7CFF),
     hex(0xFFD166)},
    {"sea",
     seaBackground,
     {jellyfish, fishSchool, bubbleCluster},
     coral,
     1.4f,
     bubbleHelmet,
     {0, 0},
     1.15f,
     {hex(0xE8FBFF), hex(0x9BE7FF), {0.05f, 0.16f}, {0.3f, 0.8f}, {5, 8}, 5, 0, 0.15f, true, Mote::Bubble, 0},
     hex(0x2A9DBF),
     hex(0xFFD6A5)},
    {"sunset",
     sunsetBackground,
     {lowSun, birds, balloon},
     sunsetCloud,
     1.8f,
     nullptr,
     {},
     0,
     {hex(0xFFE9A8), hex(0xFF8FA3), {0.04f, 0.09f}, {0.05f, 0.2f}, {4, 6}, 6, 0, 0.6f, false, Mote::Dot, 0},
     hex(0xFF8A5B),
     hex(0xF9ED69)},
    {"forest",
     forestBackground,
     {bigLeaf, mushroom, acorn},
     leafyBranch,
     1.5f,
     sprout,
     {0.08f, 0.6f},
     0.45f,
     {hex(0xE8FF9A), hex(0xB6FF3A), {0.05f, 0.11f}, {0.05f, 0.25f}, {3, 5}, 6, 0, 1, false, Mote::Dot, 0},
     hex(0x3F8F3A),
     hex(0xF4E285)},
    {"swamp",
     swampBackground,
     {toxicBarrel, glowCap, bubblingPool},
     slimeBlob,
     1.3f,
     toxicAura,
     {0, 0},
     1.3f,
     {hex(0xD4FF3A), hex(0x9BDB1F), {0.05f, 0.12f}, {0.2f, 0.5f}, {4, 7}, 6, 0, 0.35f, true, Mote::Dot, 0},
     hex(0x9BDB1F),
     hex(0xD4FF3A)},
    {"ice",
     iceBackground,
     {crystalCluster, snowflakeBig, frozenGem},
     icicles,
     1.5f,
     nullptr,
     {},
     0,
     {hex(0xFFFFFF), hex(0xDDF6FF), {0.06f, 0.14f}, {0.3f, 0.6f}, {6, 9}, 8, 180, 0.25f, false, Mote::Flake, 40},
     hex(0x7FD6FF),
     hex(0xFFFFFF)},
    {"candy",
     candyBackground,
     {lollipop, wrappedSweet, donut},
     cottonCandy,
     1.6f,
     bow,
     {0.28f, 0.42f},
     0.45f,
     {hex(0xFF4F9A), hex(0x7BDFF2), {0.05f, 0.1f}, {0.3f, 0.6f}, {6, 9}, 7, 180, 0.2f, false, Mote::Dash, 120},
     hex(0xFF8FC7),
     hex(0xFF4F9A)},
    {"volcano",
     volcanoBackground,
     {lavaRock, flame, smokingVent},
     emberRock,
     1.3f,
     nullptr,
     {},
     0,
     {hex(0xFFD93D), hex(0xFF4D2E), {0.04f, 0.1f}, {0.5f, 1.2f}, {3, 5}, 10, 0, 0.3f, true, Mote::Dot, 0},
     hex(0xFF7A1A),
     hex(0xFFC15E)},
    {"neon",
     neonBackground,
     {neonRing, neonTriangle, blimp},
     neonArrow,
     1.2f,
     headband,
     {0, 0.4f},
     0.75f,
     {hex(0x9FF9FB), hex(0xFF9CF0), {0.1f, 0.16f}, {5, 7}, {1.6f, 2.2f}, 30, 180, 0.02f, false, Mote::Streak, 0},
     hex(0xF706CF),
     hex(0x2DE2E6)},
};

// ---------------------------------------------------------------------------------------------------
// Sprites, made the first time they are asked for and kept in the resource store; their pixels are
// painted when first drawn.

struct ArtRecipe {
    // The cache key. A second recipe with the same path gets the first one's sprite, whatever its
    // painter or size, so different pictures need different paths.
    std::string path;
    Painter paint;
    int width;         // pixels
    float unitsHigh;   // drawing units (100 across)
    float worldWidth;  // world units across
};

// Returns the cached sprite or builds one, and never returns null. Without a resource store each
// call builds a new sprite, and without a texture store the sprite has its size but no texture, so
// layout still works.
SpriteRef spriteFor(Scene& scene, const ArtRecipe& recipe) {
    auto* resources = scene.engine().tryService<ResourceStore>();
    if (resources) {
        if (auto existing = resources->sprite<Sprite>(recipe.path)) return existing;
    }
    // Keeps the drawing units square, and the added 0.5 rounds to the nearest pixel. A background
    // 333.33 units high at 256 pixels wide gives 853.33, so 853 pixels.
    const int height = static_cast<int>(recipe.unitsHigh * static_cast<float>(recipe.width) / 100.0f + 0.5f);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = recipe.path;
    sprite->width = recipe.width;
    sprite->height = height;
    // Fixes the world size independently of the resolution: 256 pixels over 6 units is about 42.7
    // pixels per unit.
    sprite->pixelsPerUnit = static_cast<float>(recipe.width) / recipe.worldWidth;
    if (auto* textures = scene.engine().tryService<TextureStore>()) {
        // The painter and the sizes are captured by value because the recipe is usually a
        // temporary in the caller and is gone by the time the picture is painted.
        sprite->texture = textures->addPainted("env/" + recipe.path, {recipe.width, height},
                                               [paint = recipe.paint, width = recipe.width, height] {
                                                   ArtCanvas canvas(width, height);
                                                   paint(canvas);
                                                   return canvas.toImage();
                                               });
    }
    if (resources) resources->addSprite<Sprite>(recipe.path, sprite);
    return sprite;
}

// Example: environment 1 with "side" gives "Env/sea/side". The number is not checked, so it must
// be a valid row of the table.
std::string artPath(int env, const char* part) {
    return std::string("Env/") + kThemes[env].key + "/" + part;
}

// These paths hold no environment key, so all environments share one set of mote pictures and
// colour them through their own settings. Dot leaves the switch and takes the final return.
SpriteRef moteSprite(Scene& scene, Mote mote) {
    switch (mote) {
        case Mote::Streak:
            return spriteFor(scene, {"Env/mote/streak", streak, 32, 100, 0.2f});
        case Mote::Flake:
            return spriteFor(scene, {"Env/mote/flake", flake, 48, 100, 0.2f});
        case Mote::Bubble:
            return spriteFor(scene, {"Env/mote/bubble", bubble, 48, 100, 0.2f});
        case Mote::Dash:
            return spriteFor(scene, {"Env/mote/dash", dash, 32, 100, 0.2f});
        case Mote::Dot:
            break;
    }
    return spriteFor(scene, {"Env/mote/dot", softDot, 48, 100, 0.2f});
}

// Shows the sprite at the given width in world units, whatever width it was made with. It replaces
// the object's local scale, which any children would inherit, and returns the renderer so that the
// caller can set the drawing order.
SpriteRenderer& addSprite(SceneObject& o, SpriteRef sprite, float worldWidth, Color tint = Color::white()) {
    auto& renderer = o.addComponent<SpriteRenderer>(sprite);
    renderer.color = tint;
    if (sprite) {
        const float w = sprite->worldSize().x;
        // A missing sprite or one of zero width leaves the scale alone, avoiding a division by
        // zero.
        if (w > 0) {
            // One factor for both axes keeps the proportions: a core picture made 1 unit wide and
            // wanted at 2.1 is scaled by 2.1.
            const float k = worldWidth / w;
            o.transform().setLocalScale({k, k, 1});
        }
    }
    return renderer;
}

// The spacing of the background steps, from the environment on the main camera.
float stepSpacing(Scene& scene) {
    if (Camera* camera = Camera::main(scene)) {
        // A spacing of zero or less is ignored, since it would flatten the background picture. The
        // fallback of 20 is the height the pictures are drawn for.
        if (auto* bg = camera->object().getComponent<BgManager>(); bg && bg->distance > 0) {
            return static_cast<float>(bg->distance);
        }
    }
    return 20;
}

// ---------------------------------------------------------------------------------------------------
// The per-environment templates.

Template cameraElement(int env) {
    // The builder captures only the number and looks up its row when it runs, so making a template
    // here creates no objects, particles or pictures.
    return Template{std::string("CameraElement_") + kThemes[env].key, [env](SceneObject& root) {
                        const Ambient& a = kThemes[env].ambient;
                        auto& ps = root.addComponent<ParticleSystem>();
                        ps.main.duration = 4;
                        ps.main.looping = true;
                        ps.main.startLifetime = a.lifetime;
                        ps.main.startSpeed = a.speed;
                        ps.main.startSize = a.size;
                        ps.main.startColor = ParticleSystem::ColorRange(a.from, a.to);
                        // Motes that do not spin all start upright. Streaks need this, as a turned
                        // streak would no longer point along its fall.
                        ps.main.startRotation = {0, a.spin > 0 ? 360.0f : 0.0f};
                        ps.main.startAngularVelocity = {-a.spin, a.spin};
                        // Local motes travel with the camera, such as the snow. World motes are
                        // left behind as it climbs, which suits the bubbles and embers.
                        ps.main.simulationSpace =
                            a.world ? ParticleSystem::SimulationSpace::World : ParticleSystem::SimulationSpace::Local;
                        // The busiest theme has 30 a second living up to 2.2 seconds, about 66 at
                        // once, plus an opening burst of 60, so the cap is not reached.
                        ps.main.maxParticles = 160;
                        ps.emission.rateOverTime = a.rate;
                        ps.shape.type = ParticleSystem::ShapeType::Box;
                        // A 9:16 view 5.6 units wide is just under 10 units high, so this box
                        // covers the view with a little to spare.
                        ps.shape.boxSize = {kViewWidth, 11};
                        ps.shape.rotation = a.heading;
                        ps.shape.randomDirectionAmount = a.wander;
                        ps.colorOverLifetime.enabled = true;
                        // Motes are born and die inside the view, so they fade in over the first
                        // fifth of their life and out over the last quarter instead of popping.
                        ps.colorOverLifetime.color = Gradient(
                            {{0, withAlpha(white, 0)}, {0.2f, white}, {0.75f, white}, {1, withAlpha(white, 0)}});
                        ps.sprite = moteSprite(root.scene(), a.mote);
                        ps.sortingOrder = -5;
                        // Start with the view already filled.
                        ps.invoke(
                            [self = Ref<ParticleSystem>(ps)] {
                                // Two seconds' worth of motes: 14 for the night, 60 for the neon
                                // city. The reference is tested because the particle system may be
                                // gone by the time this runs.
                                if (self) self->emit(static_cast<int>(self->emission.rateOverTime.max * 2));
                            },
                            0);
                    }};
}

// A glow of rising motes on the darkness, switched on for its environment.
SceneObject& addDarknessElement(Scene& scene, SceneObject& darkness, int env) {
    // A child of the darkness, so it follows it, while its particles are simulated in the world
    // and are left where they were released.
    SceneObject& o = darkness.createChild(std::string("DarknessElement_") + kThemes[env].key);
    o.setActive(false);
    o.transform().setLocalPosition({0, 0, -0.2f});
    auto& ps = o.addComponent<ParticleSystem>();
    ps.main.duration = 3;
    ps.main.startLifetime = {1.5f, 3};
    ps.main.startSpeed = {0.3f, 0.9f};
    ps.main.startSize = {0.08f, 0.22f};
    ps.main.startColor = ParticleSystem::ColorRange(kThemes[env].glow, tint(kThemes[env].glow, 0.5f));
    ps.main.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.main.maxParticles = 200;
    ps.emission.rateOverTime = 30;
    ps.shape.type = ParticleSystem::ShapeType::Edge;
    // A radius of half the view width lets the edge span the whole view.
    ps.shape.radius = kViewWidth * 0.5f;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color = Gradient::fade(white, 0.9f, 0);
    ps.sprite = moteSprite(scene, Mote::Dot);
    ps.sortingOrder = 4;
    return o;
}

SceneObject* addPlayerElement(Scene& scene, SceneObject& player, int env) {
    const Theme& t = kThemes[env];
    // Returns null for an environment without an accessory. The caller still records that as an
    // empty entry.
    if (!t.accessory) return nullptr;
    SceneObject& o = player.createChild(std::string("PlayerElement_") + t.key);
    o.setActive(false);
    o.transform().setLocalPosition({t.accessoryAt.x, t.accessoryAt.y, -0.3f});
    // The recipe and the wanted width use the same size, so the scale comes out as 1 unless the
    // path was cached earlier with another size.
    addSprite(o, spriteFor(scene, {artPath(env, "player"), t.accessory, 128, 100, t.accessorySize}), t.accessorySize)
        .sortingOrder = 20;
    return &o;
}

Template backgroundElement(int env) {
    return Template{std::string("BgElement_") + kThemes[env].key, [env](SceneObject& root) {
                        Scene& scene = root.scene();
                        // The picture sits on a child so that its stretching leaves the root's
                        // scale untouched.
                        SceneObject& look = root.createChild("Look");
                        // The canvas is 100 * 20 / 6 = 333.33 units high, giving a picture 6 units
                        // wide and 20 high in the world.
                        auto sprite = spriteFor(scene, {artPath(env, "background"), kThemes[env].background, 256,
                                                        100.0f * 20.0f / kViewWidth, kViewWidth});
                        auto& renderer = look.addComponent<SpriteRenderer>(sprite);
                        renderer.sortingOrder = -20;
                        const Vec2 size = sprite->worldSize();
                        const float tall = stepSpacing(scene);
                        if (size.x > 0 && size.y > 0) {
                            // Width and height are scaled separately here, unlike in addSprite.
                            // The height must equal the step spacing exactly, or stacked copies
                            // would gap or overlap; a spacing of 30 stretches the picture by about
                            // 1.5.
                            look.transform().setLocalScale({kViewWidth / size.x, tall / size.y, 1});
                        }
                        // Gone once far below the darkness; its picture spans a step's height.
                        root.addComponent<LeftBehindCleaner>().reach = tall;
                    }};
}

Template coreElement(int env) {
    return Template{std::string("CoreElement_") + kThemes[env].key, [env](SceneObject& root) {
                        root.setTag("Core");
                        Scene& scene = root.scene();
                        const Vec2 offsets[3] = {{-0.9f, 0.6f}, {1.0f, -0.5f}, {0.0f, -1.8f}};
                        const float sizes[3] = {2.1f, 1.8f, 1.5f};
                        // These names serve both as child names and as the last part of the sprite
                        // path.
                        const char* parts[3] = {"core0", "core1", "core2"};
                        for (int k = 0; k < 3; ++k) {
                            SceneObject& child = root.createChild(parts[k]);
                            // All three cores start switched off, so a freshly built element shows
                            // none of them by itself.
                            child.setActive(false);
                            child.transform().setLocalPosition({offsets[k].x, offsets[k].y, 0});
                            // Drawn once at 1 unit wide and scaled to its size here. The alpha of
                            // 0.62 keeps it in the background.
                            addSprite(child,
                                      spriteFor(scene, {artPath(env, parts[k]), kThemes[env].cores[k], 128, 100, 1}),
                                      sizes[k], {1, 1, 1, 0.62f})
                                .sortingOrder = -10;
                        }
                        // Added last, when the three children already exist.
                        root.addComponent<CoreManager>();
                    }};
}

Template sideElement(int env) {
    return Template{std::string("SideElement_") + kThemes[env].key, [env](SceneObject& root) {
                        const Theme& t = kThemes[env];
                        addSprite(root, spriteFor(root.scene(), {artPath(env, "side"), t.side, 128, 100, 1}),
                                  t.sideSize, {1, 1, 1, 0.9f})
                            .sortingOrder = -8;
                        // The picture is square, so its width is also its height, and the reach
                        // grows with it.
                        root.addComponent<LeftBehindCleaner>().reach = t.sideSize;
                    }};
}

// A dashed line across the view with the height in km; the label reads its own height once placed.
Template heightMarker(int env) {
    return Template{std::string("HeightMarker_") + kThemes[env].key, [env](SceneObject& root) {
                        const Color colour = kThemes[env].marker;
                        for (int k = 0; k < 9; ++k) {
                            SceneObject& dashPiece = root.createChild("dash");
                            auto& line = dashPiece.addComponent<LineRenderer>();
                            // Local points let the dashes move with the marker when it is placed;
                            // world points would stay at height 0.
                            line.useWorldSpace = false;
                            // The dashes start every 0.65 units from -2.6 to 2.6 and are 0.38
                            // long, leaving gaps of 0.27. The last ends at 2.98, just inside the
                            // half width of 3.
                            const float x = -2.6f + static_cast<float>(k) * 0.65f;
                            line.setPositions({{x, 0, 0}, {x + 0.38f, 0, 0}});
                            line.setWidth(0.05f);
                            line.setColor(withAlpha(colour, 0.7f));
                            line.sortingOrder = -2;
                        }
                        SceneObject& label = root.createChild("label");
                        label.transform().setLocalPosition({-1.7f, 0.32f, 0});
                        auto& text = label.addComponent<TextMesh>();
                        text.characterSize = 0.32f;
                        text.color = withAlpha(colour, 0.9f);
                        text.bold = true;
                        text.sortingOrder = -2;
                        text.invoke(
                            [mesh = Ref<TextMesh>(text)] {
                                // The height is read here and not during the build, when the
                                // marker has not been put in place. The reference is tested in
                                // case the label has been destroyed first.
                                if (mesh) mesh->text = heightLabel(mesh->transform().position().y);
                            },
                            0);
                        root.addComponent<LeftBehindCleaner>().reach = 1;
                    }};
}

}  // namespace

// Puts the manager on the camera and fills its template lists. The player may be null, in which
// case the manager's player is left as it was.
BgManager& addEnvironment(Scene& scene, SceneObject& camera, SceneObject* player) {
    auto& bg = camera.addComponent<BgManager>();
    if (player) bg.player = *player;
    if (auto* resources = scene.engine().tryService<ResourceStore>()) {
        // A missing colour file gives a warning and set-up goes on. With no resource store at all
        // the step is skipped silently.
        if (auto text = resources->text("Environments")) {
            bg.bgColorsText = *text;
        } else {
            scene.log().warning("The environment colour file \"Environments\" is missing");
        }
    }
    // All five lists grow by one entry per pass, so the same index means the same environment in
    // each.
    for (int env = 0; env < kEnvironmentCount; ++env) {
        bg.cameraElements.push_back(cameraElement(env));
        bg.elementsBg.push_back(backgroundElement(env));
        bg.core.push_back(coreElement(env));
        bg.sidecore.push_back(sideElement(env));
        bg.kmIndicator.push_back(heightMarker(env));
    }
    return bg;
}

// Builds the whole backdrop for a player that already exists. Each call adds a new background
// object and another manager without looking for earlier ones.
void addClimbWorld(Scene& scene, SceneObject& player) {
    SceneObject* cameraObject = nullptr;
    // The camera is looked for in three steps: the main camera, then an object of that name, then
    // a new one. The rest can therefore count on having a camera object.
    if (Camera* main = Camera::main(scene)) cameraObject = &main->object();
    if (!cameraObject) cameraObject = scene.find("Main Camera");
    if (!cameraObject) {
        cameraObject = &scene.createObject("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->addComponent<Camera>();
    }

    // The gradient behind everything, filling every camera's view.
    auto material = std::make_shared<Material>("Background");
    SceneObject& background = scene.createObject("Background");
    // Placed far back and given the lowest drawing order used here, so the scenery is drawn over
    // it.
    background.transform().setPosition({0, 0, 100});
    auto& gradient = background.addComponent<GradientBackground>(material);
    gradient.sortingOrder = -100;

    BgManager& bg = addEnvironment(scene, *cameraObject, &player);
    // The manager gets the same material as the gradient renderer, which links it to the
    // background on screen.
    bg.bg = material;

    // The darkness and player elements, one per environment, switched by the environment's set-up.
    auto* manager = player.getComponent<PlayerManager>();
    // The player's manager is asked first. Failing that, the search by name includes inactive
    // objects, as the darkness may be switched off at this point.
    SceneObject* darkness = manager ? manager->darkness.get() : nullptr;
    if (!darkness) darkness = scene.findIncludingInactive("darkness");
    for (int env = 0; env < kEnvironmentCount; ++env) {
        if (darkness) {
            bg.darknessElement.emplace_back(addDarknessElement(scene, *darkness, env));
        } else {
            // An empty entry keeps this list in line with the environment numbers when there is no
            // darkness.
            bg.darknessElement.emplace_back();
        }
        SceneObject* element = addPlayerElement(scene, player, env);
        // Added even when the element is null, so that later environments keep their index.
        bg.playerElement.emplace_back(element);
    }
    // A background manager that was already assigned is left in place.
    if (manager && !manager->bgManager) manager->bgManager = bg;

    // The resume of a revived run, on the player so that moving its object to the saved height puts the
    // blob there; it starts after the environment (added later), which it asks for the background.
    auto& reset = player.addComponent<ResetManager>();
    if (auto* resources = scene.engine().tryService<ResourceStore>()) {
        // Fetches a copy of a template from the store. A missing one is logged and replaced by an
        // empty template, so set-up continues; the templates must be in the store before this
        // function is called.
        auto take = [&](const char* path) {
            const Template* t = resources->getTemplate(path);
            if (!t) scene.log().warning(std::string("ResetManager: no template ") + path);
            return t ? *t : Template{};
        };
        reset.chest = take("Pickups/Chest");
        reset.explosion = take("Pickups/Explosion");
        reset.coins = take("Pickups/Coin");
        reset.jump = take("Pickups/JumpTrack");
        reset.brick = take("Hazards/Brick");
    }
    reset.bg = bg;
}

}  // namespace gloom

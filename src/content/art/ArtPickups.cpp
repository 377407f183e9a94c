/*
 * Draws the pickups, the power-ups and a hazard by stacking filled shapes on a canvas from back to
 * front, so the order of the calls decides what covers what. A typical painter casts a shadow,
 * fills a slightly inflated copy as a dark outline, lays a gradient over it and ends with white
 * highlights. Painters given a radius scale everything by it, most of those given a size work in a
 * 100-unit frame scaled by k, and the rest use fixed canvas coordinates. Y grows downward
 * throughout, and nothing is kept between calls.
 */
#include "content/art/ArtPickups.h"

#include <cmath>

#include "content/art/ArtKit.h"
#include "content/art/ArtPalette.h"

namespace gloom::art {

using namespace palette;
using S = ArtShape;

namespace {
// Angles are in degrees and, with y growing downward, run clockwise on screen: 0 is right, 90 is
// down and -90 is up.
Vec2 polar(Vec2 c, float r, float deg) {
    return c + Vec2{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)} * r;
}
}  // namespace

// Three layers make the relief: a disc of radius r, a sunken face of 0.78r and a raised star. All
// offsets are fractions of r, so the coin keeps its proportions at any size.
void coin(ArtCanvas& c, Vec2 o, float r) {
    S disc = S::circle(o, r);
    artkit::dropShadow(c, disc, 0.3f, r * 0.07f, r * 0.07f);
    c.fill(disc, ArtPaint::linear(o + Vec2{0, -r}, o + Vec2{0, r},
                                  {{0.0f, tint(gold, 0.35f)}, {0.55f, gold}, {1.0f, goldDark}}));
    S face = S::circle(o, r * 0.78f);
    c.fill(S::ring(o, r * 0.8f, r * 0.07f), withAlpha(shade(goldDark, 0.85f), 0.7f));
    // The face runs from dark to light, the reverse of the rim behind it, which makes it look
    // pressed in under light from above. Turning either gradient round would flatten the coin.
    c.fill(face, ArtPaint::linear(o + Vec2{0, -r}, o + Vec2{0, r},
                                  {{0.0f, goldDark}, {0.6f, gold}, {1.0f, tint(gold, 0.3f)}}));
    S star = S::star(o + Vec2{0, r * 0.03f}, 5, r * 0.46f, r * 0.2f).inflated(r * 0.03f);
    // The same star in a darker gold, 0.05r lower and painted first, so only its lower edge shows
    // and the star seems to stand up from the face.
    c.fill(star.moved({0, r * 0.05f}), withAlpha(shade(goldDark, 0.8f), 0.8f));
    c.fill(star, ArtPaint::linear(o + Vec2{0, -r * 0.5f}, tint(gold, 0.6f), o + Vec2{0, r * 0.5f}, gold));
    c.fillClipped(S::ellipse(o + Vec2{-r * 0.38f, -r * 0.5f}, r * 0.32f, r * 0.14f, -35), withAlpha(white, 0.6f), disc);
    c.fill(S::circle(o + Vec2{r * 0.55f, -r * 0.55f}, r * 0.06f), withAlpha(white, 0.8f));
}

void explosion(ArtCanvas& c, Vec2 o, float r, Color outer, Color inner) {
    c.glow(S::circle(o, r * 0.45f), withAlpha(outer, 0.45f), r * 0.55f);
    // The points reach 0.95r plus 0.04r of inflation, about 0.99r, so the burst stays just inside
    // the radius the caller gave.
    S burst = S::star(o, 8, r * 0.95f, r * 0.5f, -90).inflated(r * 0.04f);
    c.fill(burst, ArtPaint::radial(o, r, {{0.0f, inner}, {0.55f, inner}, {1.0f, outer}}));
    // Eight points stand 45 degrees apart, so turning this star by half of that, from -90 to
    // -67.5, puts its points in the gaps between those of the larger burst.
    S burst2 = S::star(o, 8, r * 0.66f, r * 0.36f, -67.5f);
    c.fill(burst2, ArtPaint::radial(o, r * 0.7f, {{0.0f, white}, {0.5f, tint(inner, 0.5f)}, {1.0f, inner}}));
    c.fill(S::circle(o, r * 0.26f), ArtPaint::radial(o, r * 0.26f, white, tint(inner, 0.6f)));
    artkit::sparkle(c, o + Vec2{r * 0.62f, -r * 0.62f}, r * 0.22f);
}

void key(ArtCanvas& c, Vec2 o, float s) {
    const float k = s / 100.0f;
    // The key lies on a diagonal: d is the unit direction from the head down to the right along
    // the shaft, and n is perpendicular to it, up to the right. Parts are placed by distances
    // along these two, and the 45-degree rotations must match d.
    Vec2 d{0.7071f, 0.7071f}, n{0.7071f, -0.7071f};
    Vec2 head = o + Vec2{-22, -22} * k;
    S ring = S::circle(head, 19 * k) - S::circle(head, 8.5f * k);
    // Along d the shaft runs from 12 - 30 = -18 to 42. The head's centre is at about -31, so its
    // hole ends near -22.6 and its rim near -12: the shaft meets the rim without entering the
    // hole.
    S shaft = S::roundedRect(o + d * (12 * k), {30 * k, 5.5f * k}, 2.5f * k, 45);
    // Negative steps along n put both teeth on the lower left side. This one spans -15 to 1 across
    // the shaft, whose own half-width is 5.5, so the two overlap and no gap opens.
    S tooth1 = S::roundedRect(o + d * (28 * k) + n * (-7 * k), {4.5f * k, 8 * k}, 1.5f * k, 45);
    S tooth2 = S::roundedRect(o + d * (38 * k) + n * (-8.5f * k), {4.5f * k, 9.5f * k}, 1.5f * k, 45);
    // Joined into one shape before painting, so the shadow, outline and gradient run across the
    // whole key with no seams between its parts.
    S keyShape = ring | shaft | tooth1 | tooth2;
    artkit::dropShadow(c, keyShape, 0.3f, 2.5f * k, 2.5f * k);
    c.fill(keyShape.inflated(1.6f * k), shade(goldDark, 0.8f));
    c.fill(keyShape, ArtPaint::linear(o + Vec2{-40, -40} * k, o + Vec2{40, 40} * k,
                                      {{0.0f, tint(gold, 0.45f)}, {0.5f, gold}, {1.0f, goldDark}}));
    c.fill(S::arc(head, 14 * k, 3 * k, 190, 260), withAlpha(white, 0.7f));
    c.fill(S::line(o + d * (-8 * k) + n * (2.5f * k), o + d * (30 * k) + n * (2.5f * k), 2 * k),
           withAlpha(white, 0.45f));
}

void chest(ArtCanvas& c, Vec2 o, float s) {
    const float k = s / 100.0f;
    S body = S::roundedRect(o + Vec2{0, 16} * k, {42 * k, 26 * k}, 6 * k);
    // The half-plane keeps what lies above y = -6, which cuts off the bottom of the strongly
    // rounded lid. The flatter rectangle joined on below then gives it a nearly square lower edge,
    // ending at y = 0.
    S lid = S::roundedRect(o + Vec2{0, -14} * k, {42 * k, 15 * k}, 13 * k) & S::halfPlane(o + Vec2{0, -6} * k, {0, 1});
    lid = lid | S::roundedRect(o + Vec2{0, -8} * k, {42 * k, 8 * k}, 2 * k);
    // The body starts at y = -10 and the lid ends at 0, so they overlap by 10 units, and the
    // shared outline goes round the outside only.
    S all = body | lid;
    artkit::dropShadow(c, all, 0.35f, 3 * k, 3 * k);
    c.fill(all.inflated(1.5f * k), shade(woodDark, 0.75f));
    c.fill(body, ArtPaint::linear(o + Vec2{0, -10} * k, wood, o + Vec2{0, 42} * k, shade(wood, 0.75f)));
    c.fill(lid, ArtPaint::linear(o + Vec2{0, -30} * k, tint(wood, 0.25f), o + Vec2{0, 0}, wood));
    for (float y : {14.0f, 28.0f})
        c.fill(S::line(o + Vec2{-40, y} * k, o + Vec2{40, y} * k, 1.4f * k) & body, withAlpha(woodDark, 0.6f));
    S bands = S::roundedRect(o + Vec2{-27, 5} * k, {5 * k, 38 * k}, 1.5f * k) |
              S::roundedRect(o + Vec2{27, 5} * k, {5 * k, 38 * k}, 1.5f * k) |
              S::roundedRect(o + Vec2{0, -2} * k, {43 * k, 3.6f * k}, 1.5f * k);
    // The straps are deliberately longer than the chest (-33 to 43 against -29 to 42) and are
    // trimmed here. The trim lies 1 unit outside the wood, so the metal stands proud of it while
    // 0.5 of the 1.5-unit dark outline stays visible.
    c.fill(bands & all.inflated(1.0f * k),
           ArtPaint::linear(o + Vec2{0, -30} * k, tint(gold, 0.3f), o + Vec2{0, 42} * k, goldDark));
    S plate = S::roundedRect(o + Vec2{0, 6} * k, {9 * k, 11 * k}, 3 * k);
    c.fill(plate.inflated(1.2f * k), shade(goldDark, 0.8f));
    c.fill(plate, ArtPaint::linear(o + Vec2{0, -5} * k, tint(gold, 0.4f), o + Vec2{0, 17} * k, gold));
    // A circle joined to a downward triangle makes the keyhole; the triangle's top edge at y = 5
    // lies inside the circle, which reaches y = 7.
    c.fill(S::circle(o + Vec2{0, 4} * k, 3 * k) |
               S::polygon({o + Vec2{-2.2f, 5} * k, o + Vec2{2.2f, 5} * k, o + Vec2{0, 12} * k}),
           ink);
    c.fillClipped(S::roundedRect(o + Vec2{-12, -22} * k, {22 * k, 2.5f * k}, 2.5f * k), withAlpha(white, 0.35f), lid);
}

void chestOpen(ArtCanvas& c, Vec2 o, float s) {
    // The chest thrown open: the lid tipped back above the body, gold light pouring out of it.
    const float k = s / 100.0f;
    S body = S::roundedRect(o + Vec2{0, 16} * k, {42 * k, 26 * k}, 6 * k);
    S mouth = S::ellipse(o + Vec2{0, -9} * k, 40 * k, 9 * k);
    S lid = S::roundedRect(o + Vec2{0, -33} * k, {40 * k, 9 * k}, 8 * k, -8);
    artkit::dropShadow(c, body | lid, 0.35f, 3 * k, 3 * k);
    // The glow and the rays go down before the lid and the body, so both cover them and the light
    // appears to come from inside the chest.
    c.glow(mouth, withAlpha(gold, 0.75f), 22 * k);
    // The rays are 18 degrees apart and fan out around -89, almost straight up.
    for (float a : {-62.0f, -80.0f, -98.0f, -116.0f}) {  // rays
        const Vec2 from = o + Vec2{0, -10} * k;
        const Vec2 to = from + Vec2{std::cos(a * kDegToRad), std::sin(a * kDegToRad)} * (46 * k);
        c.fill(S::line(from, to, 7 * k), withAlpha(tint(gold, 0.6f), 0.7f));
    }
    c.fill(lid.inflated(1.5f * k), shade(woodDark, 0.75f));
    c.fill(lid, ArtPaint::linear(o + Vec2{0, -42} * k, tint(wood, 0.25f), o + Vec2{0, -24} * k, shade(wood, 0.8f)));
    // The band needs the lid's own tilt of -8 degrees to run parallel to its edges, and the
    // intersection stops it from sticking out.
    c.fill(S::roundedRect(o + Vec2{0, -33} * k, {40 * k, 2.5f * k}, 1.5f * k, -8) & lid, tint(gold, 0.2f));
    c.fill(body.inflated(1.5f * k), shade(woodDark, 0.75f));
    c.fill(body, ArtPaint::linear(o + Vec2{0, -10} * k, wood, o + Vec2{0, 42} * k, shade(wood, 0.75f)));
    // The ellipse spans y = -18 to 0, but the body inflated by 2 begins at -12, so the part above
    // that is cut away and the rest reads as the bright opening. It has to follow the body fill,
    // which would otherwise hide it.
    c.fill(mouth & body.inflated(2 * k), ArtPaint::linear(o + Vec2{0, -18} * k, white, o + Vec2{0, 0}, gold));
    for (float y : {20.0f, 32.0f})
        c.fill(S::line(o + Vec2{-40, y} * k, o + Vec2{40, y} * k, 1.4f * k) & body, withAlpha(woodDark, 0.6f));
    S bands = S::roundedRect(o + Vec2{-27, 16} * k, {5 * k, 26 * k}, 1.5f * k) |
              S::roundedRect(o + Vec2{27, 16} * k, {5 * k, 26 * k}, 1.5f * k);
    c.fill(bands & body, ArtPaint::linear(o + Vec2{0, -10} * k, tint(gold, 0.3f), o + Vec2{0, 42} * k, goldDark));
    for (Vec2 at : {Vec2{-18, -20}, Vec2{20, -24}, Vec2{2, -34}}) artkit::sparkle(c, o + at * k, 9 * k);
}

void heart(ArtCanvas& c, Vec2 o, float s) {
    S h = S::heart(o, s);
    artkit::dropShadow(c, h, 0.3f, s * 0.03f, s * 0.03f);
    c.fill(h.inflated(s * 0.012f), shade(red, 0.7f));
    // The gradient is centred up and to the left of the heart, on the same side as the highlights
    // below, so the shading and the shine agree on where the light is.
    c.fill(h, ArtPaint::radial(o + Vec2{-s * 0.18f, -s * 0.2f}, s * 0.75f,
                               {{0.0f, tint(red, 0.35f)}, {0.5f, red}, {1.0f, shade(red, 0.75f)}}));
    c.fillClipped(S::ellipse(o + Vec2{-s * 0.23f, -s * 0.2f}, s * 0.12f, s * 0.07f, -40), withAlpha(white, 0.7f), h);
    c.fill(S::circle(o + Vec2{-s * 0.1f, -s * 0.27f}, s * 0.025f), withAlpha(white, 0.7f));
}

void shield(ArtCanvas& c, Vec2 o, float s) {
    const float k = s / 100.0f;
    // Builds the outline moved inward by `inset`, in the 100-unit frame, then grows it by 4 to
    // round the corners. An inset of 9 takes the upper right corner from x = 38 to 29 and the
    // bottom tip from y = 44 to 44 - 11.7 = 32.3, leaving a metal rim around the inner field.
    auto shape = [&](float inset) {
        return S::polygon({o + Vec2{-38 + inset, -32 + inset * 0.6f} * k, o + Vec2{0, -44 + inset} * k,
                           o + Vec2{38 - inset, -32 + inset * 0.6f} * k, o + Vec2{34 - inset, 8} * k,
                           o + Vec2{0, 44 - inset * 1.3f} * k, o + Vec2{-34 + inset, 8} * k})
            .inflated(4 * k);
    };
    S outer = shape(0);
    artkit::dropShadow(c, outer, 0.3f, 3 * k, 3 * k);
    c.fill(outer, ArtPaint::linear(o + Vec2{0, -48} * k, silver, o + Vec2{0, 48} * k, steel));
    S inner = shape(9);
    c.fill(inner, ArtPaint::radial(o + Vec2{-10, -20} * k, 70 * k,
                                   {{0.0f, tint(sky, 0.3f)}, {0.5f, blue}, {1.0f, shade(blue, 0.75f)}}));
    c.fill(S::star(o + Vec2{0, -1} * k, 5, 19 * k, 8 * k).inflated(1.5f * k), white);
    // A half-plane through the centre with a slanted normal keeps the upper left part, which gives
    // a sheen with a diagonal edge.
    c.fillClipped(S::halfPlane(o, {0.6f, 1}) & inner, withAlpha(white, 0.16f), inner);
}

void magnet(ArtCanvas& c, Vec2 o, float s, Color body) {
    const float k = s / 100.0f;
    Vec2 top = o + Vec2{0, -8} * k;
    // The arc is the upper half of a ring around `top`, and the legs continue it. With radius 24
    // and width 20 it covers 14 to 34 from the centre, just as each leg does, and the legs begin
    // at y = 14 - 22 = -8, the height of `top`. A change to one of these numbers needs the
    // matching change in the others.
    S u = S::arc(top, 24 * k, 20 * k, 180, 360) | S::roundedRect(o + Vec2{-24, 14} * k, {10 * k, 22 * k}, 0) |
          S::roundedRect(o + Vec2{24, 14} * k, {10 * k, 22 * k}, 0);
    u = u & S::halfPlane(o + Vec2{0, 36} * k, {0, 1});
    artkit::dropShadow(c, u, 0.3f, 3 * k, 3 * k);
    c.fill(u.inflated(1.5f * k), shade(body, 0.65f));
    c.fill(u, ArtPaint::linear(o + Vec2{-30, 0} * k, tint(body, 0.25f), o + Vec2{30, 0} * k, shade(body, 0.8f)));
    // The opposite normal keeps what lies below y = 22, so the pale tips take up the last 14 units
    // of the legs, which end at 36.
    S tips = u & S::halfPlane(o + Vec2{0, 22} * k, {0, -1});
    c.fill(tips, ArtPaint::linear(o + Vec2{0, 22} * k, white, o + Vec2{0, 36} * k, silver));
    c.fill(S::arc(top, 24 * k, 4 * k, 200, 250), withAlpha(white, 0.55f));
    for (float x : {-36.0f, 36.0f}) {
        // Multiplying x by 1.15 spreads the outer marks as they go down: 36 becomes 41.4.
        c.fill(S::line(o + Vec2{x, 42} * k, o + Vec2{x * 1.15f, 48} * k, 3 * k), withAlpha(yellow, 0.9f));
    }
    c.fill(S::line(o + Vec2{0, 42} * k, o + Vec2{0, 49} * k, 3 * k), withAlpha(yellow, 0.9f));
}

void coinMagnet(ArtCanvas& c) {
    // The magnet comes first so that the coin overlaps the tip of its right leg. That tip's middle
    // is near (59, 61), about 15 units from the coin's centre and well within its radius of 22.
    magnet(c, {42, 40}, 72, violet);
    coin(c, {70, 72}, 22);
}

void bigWin(ArtCanvas& c) {
    Vec2 o{50, 54};
    c.glow(S::circle(o, 30), withAlpha(yellow, 0.4f), 18);
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees keeps the rays off the vertical and horizontal axes. Each
        // wedge is 14 degrees wide, which leaves 31 degrees of gap, and its colour fades to
        // nothing at radius 50.
        float a = i * 45.0f + 22.5f;
        c.fill(
            S::polygon({o, polar(o, 50, a - 7), polar(o, 50, a + 7)}) & S::circle(o, 50),
            ArtPaint::radial(
                o, 50,
                {{0.0f, withAlpha(yellow, 0.9f)}, {0.5f, withAlpha(yellow, 0.6f)}, {1.0f, withAlpha(yellow, 0.0f)}}));
    }
    // The box spans y = -10 to 34 and the lid -19 to -5, both measured from o. They overlap by 5
    // units, and the lid is 4 units wider on each side.
    S box = S::roundedRect(o + Vec2{0, 12}, {27, 22}, 4);
    S lid = S::roundedRect(o + Vec2{0, -12}, {31, 7}, 3);
    artkit::dropShadow(c, box | lid, 0.35f, 3, 3);
    c.fill(box, ArtPaint::linear(o + Vec2{0, -10}, tint(pink, 0.15f), o + Vec2{0, 34}, shade(pink, 0.7f)));
    c.fill(lid, ArtPaint::linear(o + Vec2{0, -19}, tint(pink, 0.35f), o + Vec2{0, -5}, pink));
    S ribbon = S::roundedRect(o + Vec2{0, 6}, {5.5f, 30}, 1) | S::roundedRect(o + Vec2{0, 12}, {27, 4.5f}, 1);
    // The upright ribbon runs from -24 to 36, past both ends of the present, so it is trimmed to
    // the box and lid together. The bow comes later and covers the ribbon's upper end.
    c.fill(ribbon & (box | lid), ArtPaint::linear(o + Vec2{-30, 0}, tint(gold, 0.4f), o + Vec2{30, 0}, goldDark));
    S bow = S::ellipse(o + Vec2{-9, -23}, 10, 6, -25) | S::ellipse(o + Vec2{9, -23}, 10, 6, 25);
    c.fill(bow.inflated(0.8f), goldDark);
    c.fill(bow, ArtPaint::linear(o + Vec2{0, -30}, tint(gold, 0.5f), o + Vec2{0, -16}, gold));
    c.fill(S::circle(o + Vec2{0, -20}, 4.5f), gold);
    c.fillClipped(S::roundedRect(o + Vec2{-15, -14}, {10, 1.8f}, 1.8f), withAlpha(white, 0.5f), lid);
    artkit::sparkle(c, {20, 22}, 9);
    artkit::sparkle(c, {82, 30}, 7);
    artkit::sparkle(c, {80, 84}, 6);
}

void plasma(ArtCanvas& c, Vec2 o, float r) {
    // A stinging jellyfish of plasma: a glowing bell over wavy tentacles, with the hazards' danger edge.
    const Vec2 top = o + Vec2{0, -r * 0.18f};
    // The circle is cut off 0.1r below `top` and joined to a flat, rounded lip. The smooth union
    // blends the two, where a plain one would leave a crease at the sides.
    S bell = (S::circle(top, r * 0.56f) & S::halfPlane(top + Vec2{0, r * 0.1f}, {0, 1}))
                 .smoothUnion(S::roundedRect(top + Vec2{0, r * 0.08f}, {r * 0.56f, r * 0.09f}, r * 0.09f), r * 0.06f);
    S tentacles = S::bezier(top + Vec2{-r * 0.36f, r * 0.12f}, top + Vec2{-r * 0.6f, r * 0.5f},
                            top + Vec2{-r * 0.3f, r * 0.98f}, r * 0.09f);
    for (float x : {-0.12f, 0.12f, 0.36f}) {
        // The middle control point leans one way and the end swings half as far the other way,
        // giving a wave. For x = 0.36 the curve passes from 0.36 toward 0.16 and ends at 0.46; the
        // tentacle left of centre leans the opposite way.
        const float sway = x < 0 ? 0.2f : -0.2f;
        tentacles = tentacles | S::bezier(top + Vec2{r * x, r * 0.12f}, top + Vec2{r * (x + sway), r * 0.55f},
                                          top + Vec2{r * (x - sway * 0.5f), r * 1.02f}, r * 0.09f);
    }
    // The edge is drawn around bell and tentacles as one shape and before their fills, so no
    // warning line crosses the place where they meet. The bell then covers the tentacles' roots.
    artkit::dangerEdge(c, bell | tentacles, r * 0.06f, r * 0.14f);
    c.fill(tentacles, ArtPaint::linear(top, tint(violet, 0.3f), top + Vec2{0, r}, pink));
    c.fill(bell, ArtPaint::radial(top + Vec2{-r * 0.15f, -r * 0.2f}, r * 0.7f,
                                  {{0.0f, white}, {0.35f, tint(pink, 0.45f)}, {0.8f, violet}, {1.0f, purple}}));
    for (float x : {-0.28f, 0.0f, 0.28f}) {  // the bell's frilled lip
        // The circles are centred on the bell's bottom edge, 0.17r below `top`, so clipping leaves
        // only their upper halves as scallops.
        c.fillClipped(S::circle(top + Vec2{r * x, r * 0.17f}, r * 0.1f), withAlpha(shade(purple, 0.7f), 0.8f), bell);
    }
    c.fill(S::circle(top + Vec2{r * 0.18f, -r * 0.12f}, r * 0.07f), withAlpha(white, 0.7f));
    c.fill(S::circle(top + Vec2{-r * 0.02f, -r * 0.28f}, r * 0.05f), withAlpha(white, 0.55f));
    c.fillClipped(S::ellipse(top + Vec2{-r * 0.25f, -r * 0.28f}, r * 0.16f, r * 0.07f, -30), withAlpha(white, 0.7f),
                  bell);
}

void jumpTrack(ArtCanvas& c) {
    // 100 x 40: a springy pad on a dark base.
    S base = S::roundedRect({50, 33}, {46, 5.5f}, 5.5f);
    artkit::dropShadow(c, base, 0.3f, 1.5f, 1.5f);
    // Both ends share x = 0, so the gradient's direction is purely vertical and x has no effect on
    // the colour anywhere along the base.
    c.fill(base, ArtPaint::linear({0, 27}, steel, {0, 39}, steelDark));
    for (float x : {22.0f, 50.0f, 78.0f}) {
        // Each spring zigzags from y = 28, just inside the base, up to 16. The pad painted
        // afterwards reaches down to 18 and hides the springs' tops.
        c.fill(S::polyline({{x - 5, 28}, {x + 5, 25}, {x - 5, 22}, {x + 5, 19}, {x - 5, 16}}, 2.4f), silver);
    }
    S pad = S::roundedRect({50, 11}, {47, 7}, 7);
    c.fill(pad.inflated(1.0f), shade(green, 0.6f));
    c.fill(pad, ArtPaint::linear({0, 4}, tint(lime, 0.3f), {0, 18}, green));
    for (float x : {30.0f, 50.0f, 70.0f})
        c.fill(S::polyline({{x - 5, 14}, {x, 9}, {x + 5, 14}}, 2.2f), withAlpha(white, 0.9f));
    c.fillClipped(S::roundedRect({50, 6.5f}, {40, 1.4f}, 1.4f), withAlpha(white, 0.5f), pad);
}

void darkSwirl(ArtCanvas& c, Vec2 o, float r) {
    c.glow(S::circle(o, r * 0.6f), withAlpha(purple, 0.45f), r * 0.4f);
    c.fill(S::circle(o, r * 0.78f),
           ArtPaint::radial(o, r * 0.78f, {{0.0f, hex(0x05030C)}, {0.6f, hex(0x1C0F3A)}, {1.0f, hex(0x3D2178)}}));
    // Three arms, 120 degrees apart, are each built from four arcs. Every step outward adds 0.14r
    // and turns the start by 38 degrees; as an arc spans 70 degrees, neighbours overlap by 32 and
    // read as one spiral. Opacity rises from 0.35 to 0.8 toward the rim, and the last arc, at
    // 0.64r, stays within the 0.78r disc.
    for (int i = 0; i < 3; ++i) {
        float base = i * 120.0f;
        for (int j = 0; j < 4; ++j) {
            float rr = r * (0.22f + j * 0.14f);
            c.fill(S::arc(o, rr, r * 0.055f, base + j * 38.0f, base + j * 38.0f + 70.0f),
                   withAlpha(tint(violet, 0.3f), 0.35f + 0.15f * j));
        }
    }
    c.fill(S::circle(o, r * 0.12f), hex(0x05030C));
}

void glitchGlass(ArtCanvas& c) {
    S pane = S::roundedRect({50, 50}, {36, 36}, 6, 8);
    // Two coloured ghosts, shifted 3 units left and right, go under the pane. They show as fringes
    // at its sides and faintly through it, since the pane is translucent.
    c.fill(pane.moved({-3, 0}), withAlpha(hex(0xFF3DF2), 0.55f));
    c.fill(pane.moved({3, 0}), withAlpha(hex(0x2EF9FF), 0.55f));
    c.fill(pane, ArtPaint::linear({14, 14}, {86, 86},
                                  {{0.0f, withAlpha(tint(sky, 0.6f), 0.9f)},
                                   {0.5f, withAlpha(sky, 0.75f)},
                                   {1.0f, withAlpha(blue, 0.85f)}}));
    c.fill(pane.outline(2.2f), withAlpha(white, 0.85f));
    // The branches start at exact points of other cracks, such as (47, 38), (38, 52) and (66, 44),
    // so moving one of these means moving its twin too.
    S cracks = S::polyline({{40, 18}, {47, 38}, {38, 52}, {44, 70}}, 1.4f) |
               S::polyline({{47, 38}, {66, 44}, {80, 36}}, 1.4f) | S::polyline({{38, 52}, {22, 58}}, 1.2f) |
               S::polyline({{66, 44}, {70, 66}, {62, 82}}, 1.2f);
    c.fill(cracks & pane, withAlpha(white, 0.9f));
    for (float y : {30.0f, 62.0f, 74.0f}) {
        // Each bar slides sideways with its distance from the middle: y = 30 moves it 4 units left
        // and y = 74 moves it 4.8 right. The clip reaches 2 units past the pane, so a bar may
        // break its edge slightly.
        c.fill(S::roundedRect({50 + (y - 50) * 0.2f, y}, {30, 2}, 0) & pane.inflated(2),
               withAlpha(y > 60 ? hex(0xFF3DF2) : hex(0x2EF9FF), 0.6f));
    }
    c.fillClipped(S::polygon({{14, 14}, {40, 14}, {14, 40}}), withAlpha(white, 0.35f), pane);
}

}  // namespace gloom::art

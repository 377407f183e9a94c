/*
 * Paints a round player blob: first the shaded body, then the face and accessories of one look.
 * paintBlob() settles the colours and a valid look number, then hands canvas, body shape, line
 * colour and eye state to paintFace() in one Face. Painting runs back to front, so the order of
 * calls decides what covers what. Coordinates are fixed numbers for a square canvas 100 units
 * wide, with the blob's centre at (50, 50).
 */
#include "content/art/ArtBlobs.h"

#include "content/art/ArtKit.h"
#include "content/art/ArtPalette.h"

namespace gloom {

namespace {

using namespace palette;
using S = ArtShape;

// What the face helpers share. `c` is a reference, so a Face must not outlive its canvas; `body`
// is kept for trimming accessories to the blob's round edge.
struct Face {
    ArtCanvas& c;
    S body;
    Color line;  // mouth and closed-eye strokes
    bool closed;
};

// Paints two eyes, or two lid strokes when closed. Both pupils are shifted by the same (0.8, 1.8),
// so the eyes look the same way, and the glints scale with the pupil: 5.4 gives radii of 1.94 and
// 0.86.
void roundEyes(Face& f, Vec2 l, Vec2 r, float rx = 8.5f, float ry = 10.5f, float pupil = 5.4f) {
    for (Vec2 e : {l, r}) {
        if (f.closed) {
            f.c.fill(S::arc(e + Vec2{0, -2.5f}, rx * 0.85f, 3.4f, 25, 155), f.line);
            continue;
        }
        f.c.shadow(S::ellipse(e, rx, ry), withAlpha(ink, 0.18f), 1.6f, {0, 1.2f});
        f.c.fill(S::ellipse(e, rx, ry), white);
        Vec2 p = e + Vec2{0.8f, 1.8f};
        f.c.fill(S::circle(p, pupil), ink);
        f.c.fill(S::circle(p + Vec2{-1.9f, -2.1f}, pupil * 0.36f), white);
        f.c.fill(S::circle(p + Vec2{2.0f, 2.0f}, pupil * 0.16f), withAlpha(white, 0.8f));
    }
}

void smile(Face& f, Vec2 centre, float radius, float width = 3.2f, float from = 25, float to = 155) {
    f.c.fill(S::arc(centre, radius, width, from, to), f.line);
}

// Cuts the top off an ellipse and lets a tongue show from below. With centre y 60 and h 7 the
// mouth ends at 67 and the tongue is centred at 67.7, so the clip leaves only its upper part. The
// line-coloured shape is 0.4 larger than the clip, which keeps a thin rim around the tongue.
void openMouth(Face& f, Vec2 centre, float w, float h) {
    S mouth = S::ellipse(centre, w, h) & S::halfPlane(centre + Vec2{0, -h * 0.15f}, {0, -1});
    f.c.fill(mouth.inflated(0.4f), f.line);
    f.c.fillClipped(S::circle(centre + Vec2{0, h * 1.1f}, w * 0.7f), coral, mouth);
}

void cheeks(Face& f, float y = 61, float dx = 24, float alpha = 0.5f) {
    for (float x : {50 - dx, 50 + dx}) f.c.fill(S::ellipse({x, y}, 6, 3.4f), withAlpha(hex(0xFF5C8A), alpha));
}

void accessoryGloss(ArtCanvas& c, const S& shape, Color base) {
    artkit::glossy(c, shape, base, 2.0f, false);
}

// Looks 0 to 3 and 5 to 7 take their eyes from roundEyes(), which handles closing. The sunglasses,
// ninja and alien looks test `closed` themselves, and a new look with its own eyes has to do the
// same.
void paintFace(Face& f, int look) {
    ArtCanvas& c = f.c;
    const Vec2 el{36, 47}, er{64, 47};
    switch (look) {
        case 0:  // the classic jelly
            roundEyes(f, el, er);
            smile(f, {50, 57}, 9);
            cheeks(f);
            break;
        case 1: {  // cap, peak to the right
            // Intersecting with the body makes the cap follow the round head. It is cut at y 27,
            // and the half-plane at 22.5, facing the other way, leaves a darker band 4.5 units
            // high along the bottom.
            S cap = f.body & S::ellipse({46, 26}, 40, 26) & S::halfPlane({0, 27}, {0, 1});
            c.shadow(cap, withAlpha(ink, 0.25f), 2.0f, {0, 1.5f});
            c.fill(cap, ArtPaint::radial({38, 6}, 34, tint(red, 0.25f), shade(red, 0.85f)));
            c.fill(S::halfPlane({0, 22.5f}, {0, -1}) & cap, shade(red, 0.72f));
            c.fill(S::circle({46, 1.5f}, 2.6f), shade(red, 0.7f));
            c.fill(S::circle({40, 13}, 4.6f), white);
            c.fill(S::star({40, 13}, 5, 3.2f, 1.4f), red);
            S visor = (S::ellipse({72, 27}, 22, 4.2f) - S::ellipse({58, 23}, 14, 4)) & f.body;
            c.shadow(visor, withAlpha(ink, 0.3f), 1.5f, {0, 1.5f});
            c.fill(visor, shade(red, 0.78f));
            roundEyes(f, {36, 49}, {64, 49});
            openMouth(f, {50, 60}, 7.5f, 7);
            cheeks(f, 63);
            break;
        }
        case 2: {  // bow and lashes
            S wings = S::polygon({{66, 16}, {56, 8.5f}, {56.5f, 24}}).inflated(1.6f) |
                      S::polygon({{66, 16}, {76, 8.5f}, {75.5f, 24}}).inflated(1.6f);
            c.shadow(wings, withAlpha(ink, 0.25f), 1.6f, {0, 1.5f});
            accessoryGloss(c, wings, red);
            for (Vec2 d : {Vec2{59.5f, 13}, Vec2{72, 19}, Vec2{60, 20.5f}, Vec2{72.5f, 12.5f}}) {
                c.fill(S::circle(d, 1.3f), withAlpha(white, 0.85f));
            }
            c.fill(S::circle({66, 16}, 3.6f), shade(red, 0.8f));
            for (Vec2 e : {el, er}) {
                // `s` points away from the nose, so one set of offsets serves both eyes. The
                // second lash starts inside the eye ellipse, and roundEyes() below paints over its
                // root when the eye is open.
                float s = e.x < 50 ? -1.0f : 1.0f;
                c.fill(S::line(e + Vec2{s * 6.5f, -7.5f}, e + Vec2{s * 10.5f, -10.5f}, 1.8f), f.line);
                c.fill(S::line(e + Vec2{s * 3.0f, -9.5f}, e + Vec2{s * 5.0f, -13.5f}, 1.8f), f.line);
            }
            roundEyes(f, el, er);
            smile(f, {50, 58}, 6.5f, 3.0f);
            cheeks(f, 60, 25, 0.75f);
            break;
        }
        case 3: {  // little horns and a fang
            for (float s : {-1.0f, 1.0f}) {
                S horn = S::polygon({{50 + s * 14, 22}, {50 + s * 24, 18}, {50 + s * 23, 6}}).inflated(1.2f);
                c.shadow(horn, withAlpha(ink, 0.2f), 1.2f, {0, 1});
                accessoryGloss(c, horn, cream);
            }
            for (Vec2 e : {el, er}) {  // mischievous brows
                // Here `s` points towards the nose, the reverse of the lashes. The left brow runs
                // from (29, 32) to (41, 35), so its inner end is 3 units lower.
                float s = e.x < 50 ? 1.0f : -1.0f;
                c.fill(S::line(e + Vec2{-s * 7, -15}, e + Vec2{s * 5, -12}, 3), f.line);
            }
            roundEyes(f, el, er);
            smile(f, {50, 55}, 11, 3.4f, 20, 160);
            c.fill(S::polygon({{55, 65.6f}, {60.5f, 64.2f}, {58.4f, 70}}), white);
            break;
        }
        case 4: {  // sunglasses pushed low, eyes peeking over
            if (f.closed) {
                // The lenses begin at y 44.5 and would hide a lid at the usual place, so these
                // arcs take the other half of the circle, around a centre 5 units above the eye
                // position.
                for (Vec2 e : {el, er}) c.fill(S::arc(e + Vec2{0, -5}, 6.5f, 3.2f, 200, 340), f.line);
            } else {
                for (Vec2 e : {el, er}) {
                    c.fill(S::ellipse(e + Vec2{0, -3}, 7.5f, 8), white);
                    c.fill(S::circle(e + Vec2{0.5f, -4.5f}, 4.2f), ink);
                    c.fill(S::circle(e + Vec2{-1.0f, -6}, 1.4f), white);
                }
            }
            // Goes on after the eyes: the open eyeballs reach from y 36 to 52, and the lenses
            // cover them from 44.5 down. Bridge and arms belong to the same shape, so one gradient
            // runs across the whole frame.
            S lenses = S::roundedRect({35, 52}, {12, 7.5f}, 4) | S::roundedRect({65, 52}, {12, 7.5f}, 4) |
                       S::line({45, 49}, {55, 49}, 3) | S::line({23, 49}, {10, 45}, 2.6f) |
                       S::line({77, 49}, {90, 45}, 2.6f);
            c.shadow(lenses & f.body, withAlpha(ink, 0.3f), 1.5f, {0, 1.5f});
            c.fill(lenses & f.body, ArtPaint::linear({0, 45}, hex(0x2C2450), {0, 60}, hex(0x130F24)));
            for (float x : {28.0f, 58.0f}) c.fill(S::line({x, 55}, {x + 5, 47.5f}, 2.2f), withAlpha(white, 0.55f));
            smile(f, {55, 62}, 7, 3.0f, 20, 120);
            break;
        }
        case 5: {  // crown
            // The three points match the jewel positions below, (33, 7), (50, 4) and (67, 7); move
            // one and the other has to follow.
            S crown =
                S::polygon({{33, 24}, {33, 7}, {41.5f, 15}, {50, 4}, {58.5f, 15}, {67, 7}, {67, 24}}).inflated(1.0f);
            c.shadow(crown, withAlpha(ink, 0.3f), 1.8f, {0, 2});
            accessoryGloss(c, crown, gold);
            c.fill(S::roundedRect({50, 21}, {17, 2.6f}, 1.5f), goldDark);
            for (Vec2 g : {Vec2{33, 7}, Vec2{50, 4}, Vec2{67, 7}}) c.fill(S::circle(g, 2.6f), tint(gold, 0.5f));
            c.fill(S::circle({50, 15.5f}, 2.8f), red);
            c.fill(S::circle({49.2f, 14.7f}, 0.9f), withAlpha(white, 0.8f));
            roundEyes(f, {36, 49}, {64, 49});
            smile(f, {50, 59}, 7.5f);
            cheeks(f, 62);
            break;
        }
        case 6: {  // sprout
            c.fill(S::bezier({50, 17}, {47, 12}, {50, 6}, 2.2f), shade(green, 0.8f));
            S leafL = S::ellipse({43, 6.5f}, 7.5f, 3.6f, 25), leafR = S::ellipse({57, 5.5f}, 7.5f, 3.6f, -25);
            for (const S& leaf : {leafL, leafR}) accessoryGloss(c, leaf, green);
            c.fill(S::line({38, 4}, {47, 8.5f}, 0.8f), withAlpha(shade(green, 0.6f), 0.8f));
            c.fill(S::line({53, 8}, {62, 3.2f}, 0.8f), withAlpha(shade(green, 0.6f), 0.8f));
            roundEyes(f, el, er, 8, 9.5f, 5.6f);
            openMouth(f, {50, 58}, 6, 5.5f);
            cheeks(f, 59, 25);
            break;
        }
        case 7: {  // the saw carrier: a headband and a determined look
            // The half-width of 60 exceeds the body's radius of 50, so the tilted band runs past
            // both sides and the body trims its ends. The pale stripe below shares its centre and
            // tilt and has to change with it.
            S band = (S::roundedRect({50, 27}, {60, 5}, 0, -4) & f.body);
            c.fill(band, ArtPaint::linear({0, 22}, charcoal, {0, 32}, shade(charcoal, 0.7f)));
            c.fill(S::roundedRect({50, 27}, {60, 0.8f}, 0, -4) & f.body, withAlpha(white, 0.25f));
            S knot =
                S::circle({86, 23}, 3.2f) | S::ellipse({91, 30}, 2.4f, 5, -30) | S::ellipse({87, 33}, 2.2f, 4.5f, 10);
            c.fill(knot & f.body, charcoal);
            for (Vec2 e : {el, er}) {
                float s = e.x < 50 ? 1.0f : -1.0f;
                c.fill(S::line(e + Vec2{-s * 8, -12}, e + Vec2{s * 5, -8.5f}, 3.6f), f.line);
            }
            roundEyes(f, {36, 48}, {64, 48}, 8, 9.5f, 5.4f);
            S grin = S::roundedRect({50, 62}, {8, 3.4f}, 3.4f);
            c.fill(grin.inflated(0.8f), f.line);
            c.fill(grin & S::halfPlane({0, 62}, {0, 1}), white);
            break;
        }
        case 8: {  // ninja mask
            S mask = S::roundedRect({50, 47}, {60, 11}, 0) & f.body.inflated(-0.1f);
            c.fill(mask, ArtPaint::linear({0, 36}, hex(0x2A2247), {0, 58}, hex(0x17122B)));
            c.fill(S::ellipse({93, 44}, 6, 2.6f, -20) & f.body, hex(0x2A2247));
            if (f.closed) {
                // White instead of the line colour, because the lids lie on the dark mask, where
                // ink strokes would be lost.
                for (Vec2 e : {el, er}) c.fill(S::arc(e + Vec2{0, -2}, 6, 3.0f, 25, 155), white);
            } else {
                for (Vec2 e : {el, er}) {
                    float s = e.x < 50 ? 1.0f : -1.0f;
                    // A tilted cut, mirrored by `s`, narrows the eyes. The pupil is intersected
                    // with the result so that it cannot spill past the cut, and its offset towards
                    // the nose puts the pupils at x 37.5 and 62.5.
                    S eye = S::ellipse(e, 8, 6.5f) & S::halfPlane(e + Vec2{0, -4}, {s * 0.35f, -1});
                    c.fill(eye, white);
                    c.fill(S::circle(e + Vec2{s * 1.5f, 1}, 3.6f) & eye, ink);
                    c.fill(S::circle(e + Vec2{s * 1.5f - 1.2f, -0.2f}, 1.1f), white);
                }
            }
            smile(f, {50, 64}, 5, 2.8f);
            break;
        }
        case 9: {  // one-eyed alien with antennae
            for (float s : {-1.0f, 1.0f}) {
                c.fill(S::bezier({50 + s * 9, 20}, {50 + s * 11, 13}, {50 + s * 15, 9}, 2.2f), shade(lime, 0.7f));
                S ball = S::circle({50 + s * 15, 8.5f}, 4);
                accessoryGloss(c, ball, pink);
            }
            if (f.closed) {
                c.fill(S::arc({50, 42}, 12, 3.8f, 25, 155), f.line);
            } else {
                c.shadow(S::ellipse({50, 45}, 15, 16), withAlpha(ink, 0.18f), 2, {0, 1.5f});
                c.fill(S::ellipse({50, 45}, 15, 16), white);
                c.fill(S::circle({51, 47}, 8.5f), ArtPaint::radial({51, 47}, 8.5f, violet, purple));
                c.fill(S::circle({51, 47}, 4.3f), ink);
                c.fill(S::circle({47.5f, 43.5f}, 2.8f), white);
                c.fill(S::circle({54, 51}, 1.2f), withAlpha(white, 0.8f));
            }
            smile(f, {50, 65}, 7, 3.0f);
            cheeks(f, 66, 23, 0.45f);
            break;
        }
        // Ignores `closed`, in line with playerLookHasClosedEyes(). paintBlob() limits the look
        // number, so from there only 10 arrives here.
        default: {  // 10: robot with a screen face and lit eyes
            c.fill(S::line({50, 4}, {50, 14}, 2.4f), steelDark);
            S bulb = S::circle({50, 4.5f}, 3.4f);
            c.glow(bulb, withAlpha(red, 0.6f), 3);
            c.fill(bulb, red);
            for (Vec2 b : {Vec2{14, 50}, Vec2{86, 50}}) {
                c.fill(S::circle(b, 3.2f), steelDark);
                c.fill(S::circle(b + Vec2{-0.8f, -0.8f}, 1.2f), withAlpha(white, 0.6f));
            }
            S screen = S::roundedRect({50, 51}, {26, 19}, 8);
            c.fill(screen.inflated(2.2f), shade(steel, 0.75f));
            c.fill(screen, ArtPaint::linear({0, 32}, hex(0x1D2B4A), {0, 70}, hex(0x0E1428)));
            for (float x : {39.0f, 61.0f}) {
                S led = S::roundedRect({x, 46}, {4.2f, 6}, 3);
                // A glow also covers the inside of its shape at full strength, so it has to come
                // before the solid fill, which then hides it there.
                c.glow(led, withAlpha(mint, 0.55f), 4);
                c.fill(led, tint(mint, 0.3f));
            }
            S mouth = S::arc({50, 54}, 8, 2.6f, 30, 150);
            c.glow(mouth, withAlpha(mint, 0.45f), 3);
            c.fill(mouth, tint(mint, 0.3f));
            c.fill(S::line({30, 38}, {38, 34.5f}, 1.6f), withAlpha(white, 0.25f));
            break;
        }
    }
}

}  // namespace

void paintBlob(ArtCanvas& c, int look, bool eyesClosed, bool dark) {
    // Indexed by look, so the colours must stay in the order of the cases in paintFace().
    static const Color bodies[kPlayerLooks] = {mint,   sky, pink,   orange, violet, blue,
                                               yellow, red, purple, lime,   silver};
    // An unknown number falls back to look 0 before it is used as an index: -1 and 11 both give
    // the classic jelly.
    look = look < 0 || look >= kPlayerLooks ? 0 : look;
    Color base = dark ? charcoal : bodies[look];
    S body = S::circle({50, 50}, 50);
    // The gradient's centre is 24.4 units from the body's, so the farthest rim point is 74.4 away.
    // The radius of 78 therefore spans the whole body, and the darkest stop is nearly reached at
    // the lower right.
    c.fill(body,
           ArtPaint::radial(
               {36, 30}, 78,
               {{0.0f, tint(base, dark ? 0.18f : 0.38f)}, {0.5f, base}, {1.0f, shade(base, dark ? 0.7f : 0.8f)}}));
    c.fillClipped(
        S::ring({50, 50}, 50, 9),
        ArtPaint::linear({0, 0}, withAlpha(shade(base, 0.75f), 0.15f), {0, 100}, withAlpha(shade(base, 0.6f), 0.7f)),
        body);
    // Glossy highlight on the upper left and a soft reflected light at the bottom.
    c.fillClipped(S::ellipse({30, 22}, 15, 8, -35), withAlpha(white, dark ? 0.22f : 0.5f), body);
    c.fill(S::circle({18, 36}, 3.2f), withAlpha(white, dark ? 0.2f : 0.45f));
    // The ellipse reaches down to y 105; clipping it to a body shrunk by 2 units leaves a narrow
    // strip of rim without reflected light.
    c.fillClipped(S::ellipse({50, 99}, 30, 6), withAlpha(white, dark ? 0.06f : 0.14f), body.inflated(-2));
    Face f{c, body, dark ? cream : ink, eyesClosed};
    paintFace(f, look);
}

}  // namespace gloom

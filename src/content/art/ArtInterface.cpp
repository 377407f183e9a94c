/*
 * Paints the interface parts and icons, with fixed coordinates on a canvas 100 units wide. Panels,
 * buttons and sliders are built from a base shape, a light gradient and a highlight. The
 * one-colour glyphs are first combined into one shape, by union and subtraction, and then go
 * through whiteGlyph for a common shadow and shading. The coloured icons layer their parts from
 * back to front, and two superpowers reuse the pickup drawings. No state is kept, so the order of
 * fills inside a function is what decides the picture.
 */
#include "content/art/ArtInterface.h"

#include <cmath>

#include "content/art/ArtHazards.h"
#include "content/art/ArtKit.h"
#include "content/art/ArtPalette.h"
#include "content/art/ArtPickups.h"

namespace gloom::art {

using namespace palette;
using S = ArtShape;

namespace {

// face and faceLow are the upper and lower ends of most light gradients here; lip is the darker
// tone that shows below a button and around a panel.
constexpr Color face = hex(0xFFFFFF);
constexpr Color faceLow = hex(0xEEF1F6);
constexpr Color lip = hex(0xC3CAD8);

Vec2 polar(Vec2 c, float r, float deg) {
    return c + Vec2{std::cos(deg * kDegToRad), std::sin(deg * kDegToRad)} * r;
}

// Expects the complete glyph as one shape. Drawing the parts in separate calls would let the
// shadow of one fall on another. The gradient runs over y 10 to 90 of the canvas, not over the
// shape, so the glyphs share the same shading.
void whiteGlyph(ArtCanvas& c, const S& shape) {
    c.shadow(shape, withAlpha(ink, 0.35f), 2.5f, {0, 3});
    c.fill(shape, ArtPaint::linear({0, 10}, white, {0, 90}, hex(0xF1F3F8)));
}

// Shared by "sound" and "mute", so the speaker stays in place when one icon replaces the other.
S speaker() {
    return S::polygon({{16, 39}, {30, 39}, {48, 22}, {48, 78}, {30, 61}, {16, 61}}).inflated(3);
}

// The same silhouette and numbers as the body in ghost() in ArtHazards.cpp, without danger edge or
// face. Change both together, or the icons will stop matching the ghosts in the game.
S ghostShape(Vec2 o, float s) {
    const float k = s / 100.0f;
    auto P = [&](float x, float y) { return o + Vec2{x - 50, y - 50} * k; };
    S body = S::circle(P(50, 42), 34 * k).smoothUnion(S::roundedRect(P(50, 62), {34 * k, 18 * k}, 2 * k), 4 * k);
    for (float x : {24.5f, 41.5f, 58.5f, 75.5f}) body = body | S::circle(P(x, 79), 8.5f * k);
    return body;
}

}  // namespace

void panel(ArtCanvas& c) {
    S card = S::roundedRect({50, 50}, {49, 49}, 14);
    c.fill(card, ArtPaint::linear({0, 0}, face, {0, 100}, faceLow));
    // The clip drops whatever part of the outline falls outside the card, so the border does not
    // make the panel larger.
    c.fillClipped(card.outline(2.0f), withAlpha(lip, 0.6f), card);
}

void button(ArtCanvas& c) {
    // 100 x 44: a pill with a lip below, so it reads as pressable.
    S base = S::roundedRect({50, 24}, {48, 19}, 19);
    c.fill(base, lip);
    S top = S::roundedRect({50, 20.5f}, {48, 18.5f}, 18.5f);
    c.fill(top, ArtPaint::linear({0, 2}, face, {0, 39}, faceLow));
    c.fillClipped(S::roundedRect({50, 8}, {38, 2.2f}, 2.2f), withAlpha(white, 0.9f), top);
}

void buttonRound(ArtCanvas& c) {
    S base = S::circle({50, 53}, 46);
    c.fill(base, lip);
    // Same radius as the base but 5 units higher, so a crescent of the base shows below.
    S top = S::circle({50, 48}, 46);
    c.fill(top, ArtPaint::linear({0, 2}, face, {0, 94}, faceLow));
    c.fill(S::arc({50, 48}, 37, 5, 200, 255), withAlpha(white, 0.95f));
}

void sliderBack(ArtCanvas& c) {
    // sliderFill uses the same rectangle and radius, so the fill covers the track exactly when
    // both are drawn at one size. Keep them equal.
    S track = S::roundedRect({50, 9}, {49, 8}, 8);
    c.fill(track, hex(0xD6DBE5));
    // A darker band along the top makes the track look sunken. It starts above the track, at y
    // -0.5, and the clip gives it the track's rounded corners.
    c.fillClipped(S::roundedRect({50, 2.5f}, {49, 3}, 3), withAlpha(hex(0xA9B1C2), 0.8f), track);
}

void sliderFill(ArtCanvas& c) {
    S bar = S::roundedRect({50, 9}, {49, 8}, 8);
    c.fill(bar, ArtPaint::linear({0, 1}, face, {0, 17}, hex(0xE4E8F0)));
    c.fillClipped(S::roundedRect({50, 4.5f}, {44, 1.6f}, 1.6f), withAlpha(white, 0.9f), bar);
}

void sliderHandle(ArtCanvas& c) {
    // The centre sits above the middle to leave room for the shadow: the knob ends at y 88, and
    // the offset of 5 and blur of 5 take it to about 98.
    S knob = S::circle({50, 48}, 40);
    c.shadow(knob, withAlpha(ink, 0.35f), 5, {0, 5});
    c.fill(knob, ArtPaint::linear({0, 8}, face, {0, 88}, hex(0xE1E5EE)));
    c.fill(S::ring({50, 48}, 40, 2.5f), withAlpha(lip, 0.8f));
    c.fill(S::circle({50, 48}, 14), ArtPaint::linear({0, 34}, hex(0xD3D9E4), {0, 62}, faceLow));
}

void stroke(ArtCanvas& c) {
    S outline = S::roundedRect({50, 50}, {45, 45}, 14).outline(5);
    c.glow(outline, withAlpha(white, 0.4f), 3);
    c.fill(outline, white);
}

// Names are case-sensitive. An unknown one matches no branch and leaves the canvas empty without
// an error, so a new icon needs both a branch here and its name in gameArtPieces.
void glyph(ArtCanvas& c, const std::string& name) {
    if (name == "pause") {
        whiteGlyph(c, S::roundedRect({35, 50}, {9, 30}, 5) | S::roundedRect({65, 50}, {9, 30}, 5));
    } else if (name == "play") {
        whiteGlyph(c, S::polygon({{30, 20}, {80, 50}, {30, 80}}).inflated(5));
    } else if (name == "home") {
        S roof = S::polygon({{50, 14}, {88, 48}, {12, 48}}).inflated(4);
        S house = S::roundedRect({50, 62}, {26, 24}, 4);
        S door = S::roundedRect({50, 74}, {8, 13}, 4);
        // The door is cut from the joined roof and house. It reaches y 87, one unit past the
        // house's bottom at 86, so the opening has no sill.
        whiteGlyph(c, (roof | house) - door);
    } else if (name == "sound" || name == "mute") {
        S shape = speaker();
        if (name == "sound") {
            // Both waves are centred on (50, 50) and span 50 degrees either side of 0, so they
            // open to the right, away from the speaker.
            shape = shape | S::arc({50, 50}, 14, 6, -50, 50) | S::arc({50, 50}, 28, 6, -50, 50);
        } else {
            shape = shape | S::line({62, 36}, {86, 64}, 7) | S::line({86, 36}, {62, 64}, 7);
        }
        whiteGlyph(c, shape);
    } else if (name == "close") {
        whiteGlyph(c, S::line({24, 24}, {76, 76}, 15) | S::line({76, 24}, {24, 76}, 15));
    } else if (name == "quest") {
        S board = S::roundedRect({50, 54}, {30, 38}, 7);
        S clip = S::roundedRect({50, 16}, {13, 6}, 3);
        S lines = S::polyline({{30, 40}, {35, 45}, {44, 35}}, 5) | S::line({53, 41}, {68, 41}, 5) |
                  S::polyline({{30, 60}, {35, 65}, {44, 55}}, 5) | S::line({53, 61}, {68, 61}, 5) |
                  S::line({32, 79}, {68, 79}, 5);
        // The ticks and lines are holes in the board, through which the background shows. The clip
        // is added after the cut.
        whiteGlyph(c, (board - lines) | clip);
    } else if (name == "shop") {
        S bag = S::polygon({{18, 36}, {82, 36}, {76, 88}, {24, 88}}).inflated(4);
        S handle = S::arc({50, 34}, 16, 6.5f, 180, 360);
        // The holes are cut from the bag before the handle and straps are joined; the other way
        // round they would bite into the straps.
        whiteGlyph(c, (bag - S::circle({38, 50}, 3.5f) - S::circle({62, 50}, 3.5f)) | handle |
                          S::line({38, 50}, {38, 36}, 5) | S::line({62, 50}, {62, 36}, 5));
    } else if (name == "twoPlayers") {
        S back = S::circle({64, 44}, 24) | S::roundedRect({64, 62}, {24, 10}, 10);
        S front = S::circle({38, 56}, 27) | S::roundedRect({38, 76}, {27, 10}, 10);
        S eyesFront = S::ellipse({30, 54}, 3.5f, 5) | S::ellipse({46, 54}, 3.5f, 5);
        // This icon needs several tones, so it does not use whiteGlyph, but it repeats that
        // function's shadow values to match the other glyphs.
        c.shadow(back | front, withAlpha(ink, 0.35f), 2.5f, {0, 3});
        c.fill(back, withAlpha(hex(0xD9DEE8), 1));
        // The front figure enlarged by 4 gives a darker band that separates it from the one
        // behind.
        c.fill(front.inflated(4), withAlpha(hex(0x8F98AD), 1));
        c.fill(front, white);
        c.fill(eyesFront, ink);
        c.fill(S::ellipse({58, 42}, 3, 4.5f) | S::ellipse({72, 42}, 3, 4.5f), ink);
    }
}

void lock(ArtCanvas& c) {
    // The arc is the upper half circle, and the two legs continue its ends at x 31 and 69. They
    // run down to y 50, while the body begins at 40, so the body painted later hides where they
    // stop.
    S shackle = S::arc({50, 40}, 19, 9, 180, 360) | S::line({31, 40}, {31, 50}, 9) | S::line({69, 40}, {69, 50}, 9);
    S body = S::roundedRect({50, 64}, {30, 24}, 7);
    artkit::dropShadow(c, body | shackle, 0.35f, 3, 3);
    c.fill(shackle.inflated(1.5f), steelDark);
    c.fill(shackle, ArtPaint::linear({30, 0}, white, {70, 0}, steel));
    // A copy grown by 1.5 under the body leaves a dark contour around it; the shackle gets its own
    // in the same way.
    c.fill(body.inflated(1.5f), shade(goldDark, 0.75f));
    c.fill(body, ArtPaint::linear({0, 40}, tint(gold, 0.35f), {0, 88}, goldDark));
    c.fill(S::circle({50, 60}, 6) | S::roundedRect({50, 70}, {3, 8}, 2), ink);
    c.fillClipped(S::roundedRect({42, 44}, {16, 2.5f}, 2.5f), withAlpha(white, 0.5f), body);
}

void trophy(ArtCanvas& c) {
    // The lower half of a circle makes the bowl, and the rectangle above extends it to a straight
    // rim at y 12.
    S cup = (S::circle({50, 30}, 30) & S::halfPlane({0, 30}, {0, -1})) | S::roundedRect({50, 22}, {30, 10}, 2);
    cup = cup.smoothUnion(S::roundedRect({50, 50}, {6, 14}, 3), 6);
    // Each handle is a half circle centred on the cup's side, at x 20 and 80, so both of its ends
    // touch the cup.
    S handles = S::arc({20, 32}, 11, 5, 90, 270) | S::arc({80, 32}, 11, 5, -90, 90);
    S stand = S::roundedRect({50, 72}, {16, 5}, 2) | S::roundedRect({50, 84}, {24, 7}, 3);
    S all = cup | handles | stand;
    artkit::dropShadow(c, all, 0.35f, 3, 3);
    c.fill(all.inflated(1.5f), shade(goldDark, 0.75f));
    c.fill(all, ArtPaint::linear({20, 0}, {80, 0}, {{0.0f, tint(gold, 0.5f)}, {0.5f, gold}, {1.0f, goldDark}}));
    c.fill(S::star({50, 34}, 5, 11, 4.5f), withAlpha(tint(gold, 0.7f), 1));
    c.fill(S::roundedRect({50, 84}, {14, 2}, 1), withAlpha(shade(goldDark, 0.8f), 0.7f));
    c.fillClipped(S::roundedRect({32, 28}, {3, 12}, 3), withAlpha(white, 0.55f), cup);
}

void starIcon(ArtCanvas& c) {
    S st = S::star({50, 53}, 5, 44, 20).inflated(3);
    artkit::dropShadow(c, st, 0.35f, 3, 3);
    c.fill(st.inflated(1.5f), shade(goldDark, 0.8f));
    c.fill(st, ArtPaint::radial({40, 36}, 60, {{0.0f, tint(yellow, 0.5f)}, {0.6f, yellow}, {1.0f, gold}}));
    c.fillClipped(S::ellipse({38, 36}, 10, 5, -30), withAlpha(white, 0.6f), st);
}

// Indices run from 1 to 7; another value paints nothing and leaves the canvas empty.
void superpower(ArtCanvas& c, int index) {
    switch (index) {
        case 1: {  // ghost repulsion: a ghost behind a shield of waves
            S g = ghostShape({42, 50}, 62);
            c.fill(g, ArtPaint::linear({0, 20}, white, {0, 80}, hex(0xC9C2F0)));
            c.fill(S::ellipse({36, 48}, 3, 4) | S::ellipse({48, 48}, 3, 4), ink);
            for (int i = 0; i < 3; ++i) {
                // The waves have radii 32, 40 and 48 around the ghost's centre and fade outwards
                // with alpha 1, 0.75 and 0.5.
                c.fill(S::arc({42, 50}, 32.0f + i * 8, 4.5f, -55, 55), withAlpha(sky, 1.0f - i * 0.25f));
            }
            c.fill(S::line({16, 18}, {84, 86}, 6) & S::circle({50, 52}, 46), withAlpha(red, 0.9f));
            break;
        }
        case 2: {  // jump ahead: a rocket
            S hull = S::ellipse({50, 44}, 15, 32);
            S fins = S::polygon({{35, 58}, {22, 78}, {38, 72}}).inflated(2) |
                     S::polygon({{65, 58}, {78, 78}, {62, 72}}).inflated(2);
            S flame = S::ellipse({50, 84}, 8, 13);
            c.glow(flame, withAlpha(orange, 0.6f), 6);
            // The flame comes before the hull, which covers its top: the flame starts at y 71 and
            // the hull ends at 76.
            c.fill(flame, ArtPaint::linear({0, 72}, yellow, {0, 97}, red));
            artkit::dropShadow(c, hull | fins, 0.3f, 2, 2);
            c.fill(fins, red);
            c.fill(hull, ArtPaint::linear({35, 0}, white, {65, 0}, silver));
            c.fill(S::halfPlane({0, 24}, {0, 1}) & hull, red);
            c.fill(S::circle({50, 40}, 7), steelDark);
            c.fill(S::circle({50, 40}, 5), ArtPaint::radial({48, 38}, 6, tint(sky, 0.5f), blue));
            break;
        }
        case 3: {  // freeze: a snowflake
            S flake = S::circle({50, 50}, 6);
            for (int i = 0; i < 6; ++i) {
                // Six arms, 60 degrees apart, the first pointing up. Each has two twigs that leave
                // it 26 units from the centre, turned 45 degrees to either side.
                float a = i * 60.0f - 90;
                Vec2 tip = polar({50, 50}, 40, a);
                flake = flake | S::line({50, 50}, tip, 6.5f);
                Vec2 mid = polar({50, 50}, 26, a);
                flake = flake | S::line(mid, polar(mid, 11, a - 45), 5) | S::line(mid, polar(mid, 11, a + 45), 5);
            }
            c.glow(flake, withAlpha(sky, 0.5f), 6);
            artkit::dropShadow(c, flake, 0.25f, 2, 2);
            c.fill(flake, ArtPaint::linear({0, 10}, white, {0, 90}, tint(sky, 0.35f)));
            break;
        }
        case 4: {  // ghost change: a ghost under a magic star
            S g = ghostShape({46, 56}, 64);
            c.fill(g, ArtPaint::linear({0, 24}, tint(violet, 0.6f), {0, 88}, violet));
            c.fill(S::ellipse({40, 54}, 3, 4) | S::ellipse({52, 54}, 3, 4), ink);
            c.fill(S::line({60, 40}, {80, 20}, 5), wood);
            // Centred on the end of the wand at (80, 20) and painted over it.
            S st = S::star({80, 20}, 5, 13, 5.5f).inflated(1);
            c.glow(st, withAlpha(yellow, 0.6f), 6);
            c.fill(st, yellow);
            artkit::sparkle(c, {20, 24}, 8);
            artkit::sparkle(c, {86, 56}, 6);
            break;
        }
        case 5:  // attraction
            magnet(c, {50, 46}, 80, red);
            break;
        case 6:  // explosions
            explosion(c, {50, 50}, 44, orange, yellow);
            break;
        case 7: {  // slow motion: an hourglass
            S frame = S::roundedRect({50, 14}, {28, 5}, 3) | S::roundedRect({50, 86}, {28, 5}, 3);
            S glass = S::polygon({{28, 19}, {72, 19}, {53, 50}, {72, 81}, {28, 81}, {47, 50}}).inflated(2);
            artkit::dropShadow(c, frame | glass, 0.3f, 2, 2);
            // The glass is translucent and goes first, then the sand. The bright outline follows
            // so that sand cannot cover it, and the frame comes last to hide the ends of the
            // glass.
            c.fill(glass, withAlpha(tint(sky, 0.7f), 0.9f));
            c.fill(S::polygon({{37, 30}, {63, 30}, {50, 48}}) | S::polygon({{50, 60}, {66, 79}, {34, 79}}),
                   ArtPaint::linear({0, 30}, yellow, {0, 80}, orange));
            c.fill(S::line({50, 48}, {50, 62}, 2), orange);
            c.fill(glass.outline(2.5f), withAlpha(white, 0.9f));
            c.fill(frame, ArtPaint::linear({0, 8}, tint(wood, 0.2f), {0, 92}, woodDark));
            break;
        }
        default:
            break;
    }
}

}  // namespace gloom::art

/*
 * Compile-time colours for the painters, with small helpers that derive lighter, darker or more
 * transparent versions from them. Each helper returns a new colour and leaves the palette entry as
 * it was.
 */
#pragma once
// The game's one palette: bright candy colours with a deep ink for eyes and outlines.

#include <cstdint>

#include "platform/object/Vector.h"

namespace gloom::palette {

// Takes 0xRRGGBB and scales each byte to 0..1: 0xFF9F2E gives 1.0, 159/255 = 0.62 and 46/255 =
// 0.18.
constexpr Color hex(std::uint32_t rgb, float a = 1.0f) {
    return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f, a};
}

// Replaces the alpha, whereas ArtPaint::withAlpha multiplies it.
constexpr Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}
// Nothing is clamped, so a factor above 1 can push a channel past 1.
constexpr Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}  // f < 1 darkens
// f = 0 keeps the colour and f = 1 gives white; a channel of 0.2 at f = 0.5 becomes 0.6.
constexpr Color tint(Color c, float f) {  // toward white
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

constexpr Color ink = hex(0x22193D);
constexpr Color inkSoft = hex(0x3A2F5B);
constexpr Color white = hex(0xFFFFFF);
constexpr Color cream = hex(0xFFF6E5);
constexpr Color shadow = hex(0x1A1030, 0.35f);

constexpr Color red = hex(0xFF4D5E);
constexpr Color coral = hex(0xFF7A6B);
constexpr Color orange = hex(0xFF9F2E);
constexpr Color yellow = hex(0xFFD93D);
constexpr Color gold = hex(0xFFC530);
constexpr Color goldDark = hex(0xE08A00);
constexpr Color lime = hex(0x8EE04A);
constexpr Color green = hex(0x3FCF7A);
constexpr Color mint = hex(0x45E0C0);
constexpr Color teal = hex(0x1FB5B0);
constexpr Color sky = hex(0x4BB8FF);
constexpr Color blue = hex(0x3D6BFF);
constexpr Color violet = hex(0x9A5CFF);
constexpr Color purple = hex(0x6B3FC8);
constexpr Color pink = hex(0xFF6FB5);
constexpr Color blush = hex(0xFF8FA8);
constexpr Color silver = hex(0xDCE3EE);
constexpr Color steel = hex(0x8E9BB5);
constexpr Color steelDark = hex(0x586582);
constexpr Color charcoal = hex(0x2E2B3F);
constexpr Color wood = hex(0xC8743A);
constexpr Color woodDark = hex(0x8A4A22);

}  // namespace gloom::palette

#pragma once
// The interface: panels, buttons and slider parts drawn in white and light greys (the interface tints
// them), white glyph icons with a soft shadow, coloured item icons and the superpower icons.

#include <string>

#include "content/art/ArtCanvas.h"

namespace gloom::art {

void panel(ArtCanvas& c);         // 100 x 100
void button(ArtCanvas& c);        // 100 x 44
void buttonRound(ArtCanvas& c);   // 100 x 100
void sliderBack(ArtCanvas& c);    // 100 x 18
void sliderFill(ArtCanvas& c);    // 100 x 18
void sliderHandle(ArtCanvas& c);  // 100 x 100
void stroke(ArtCanvas& c);        // 100 x 100, the outline around a chosen shop item

// White glyphs: "pause", "play", "home", "sound", "mute", "close", "quest", "shop", "twoPlayers".
void glyph(ArtCanvas& c, const std::string& name);
void lock(ArtCanvas& c);
void trophy(ArtCanvas& c);
void starIcon(ArtCanvas& c);
// Superpowers 1 to 7 (ghost repulsion, jump ahead, freeze, ghost change, attraction, explosions,
// slow motion).
void superpower(ArtCanvas& c, int index);

}  // namespace gloom::art

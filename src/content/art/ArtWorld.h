#pragma once
// Scenery: platforms, wall tiles, clouds, stars, particles, sparks, rings and a blinking eye strip.

#include "content/art/ArtCanvas.h"

namespace gloom::art {

void platform(ArtCanvas& c);  // 100 x 30, light: tinted at run time
void wall(ArtCanvas& c);      // 100 x 100, tiles in both directions
void cloud(ArtCanvas& c);     // 100 x 50
void star(ArtCanvas& c);
void particle(ArtCanvas& c);
void spark(ArtCanvas& c);
void ring(ArtCanvas& c);
void eye(ArtCanvas& c, float closed);  // 0 open .. 1 shut

}  // namespace gloom::art

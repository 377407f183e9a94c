#pragma once
// Pickups and power-ups met during a run. Each painter fills its canvas (100 units wide); some parts
// also take a centre and size so that icons and previews can reuse them.

#include "content/art/ArtCanvas.h"

namespace gloom::art {

void coin(ArtCanvas& c, Vec2 centre, float radius);
void explosion(ArtCanvas& c, Vec2 centre, float radius, Color outer, Color inner);
void key(ArtCanvas& c, Vec2 centre, float size);
void chest(ArtCanvas& c, Vec2 centre, float size);
void chestOpen(ArtCanvas& c, Vec2 centre, float size);  // its lid thrown back, gold light pouring out
void heart(ArtCanvas& c, Vec2 centre, float size);
void shield(ArtCanvas& c, Vec2 centre, float size);
void magnet(ArtCanvas& c, Vec2 centre, float size, Color body);
void coinMagnet(ArtCanvas& c);
void bigWin(ArtCanvas& c);
void plasma(ArtCanvas& c, Vec2 centre, float radius);  // a hazard: the stinging jellyfish
void jumpTrack(ArtCanvas& c);                          // 100 x 40
void darkSwirl(ArtCanvas& c, Vec2 centre, float radius);
void glitchGlass(ArtCanvas& c);

}  // namespace gloom::art

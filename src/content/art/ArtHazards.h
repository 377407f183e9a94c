#pragma once
// Hazards of the run and the finish line. Canvases are 100 units wide. Every deadly thing wears the
// danger edge (artkit::dangerEdge: a red halo and an ink outline); the bricks, which are platforms to
// stand on, do not.

#include "content/art/ArtCanvas.h"

namespace gloom::art {

void brick(ArtCanvas& c);        // 100 x 50, light grey: tinted by the environment at run time
void brickAlt(ArtCanvas& c);     // 100 x 50, the alternative look of some environments (a cushion block)
void deadlyBrick(ArtCanvas& c);  // 100 x 50, spiked
void saw(ArtCanvas& c, Vec2 centre, float radius);
void gun(ArtCanvas& c);       // 100 x 62.5, barrel to the right
void bullet(ArtCanvas& c);    // 100 x 50, flying right
void electric(ArtCanvas& c);  // 100 x 30, a zap between two nodes
void fallingObject(ArtCanvas& c, Vec2 centre, float radius);
void hole(ArtCanvas& c, Vec2 centre, float radius);
// Without its eyes the ghost gets them from other sprites: the blink strip ("World/eye0" ..) for the
// small one, bigGhostEye for the big one.
void ghost(ArtCanvas& c, Vec2 centre, float size, bool big, bool withEyes = true);
// One of the big ghost's angry eyes with its brow, at `at`, drawn at the big ghost's scale k (its size
// / 100); the left one unless `left` is false.
void bigGhostEye(ArtCanvas& c, Vec2 at, float k, bool left);
void finish(ArtCanvas& c);  // 100 x 25, two rows of checks that tile across

}  // namespace gloom::art

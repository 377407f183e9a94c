#pragma once
// The hazards and obstacles of the climb, registered as templates that the rows copy by path:
//   "Hazards/Brick"      an ordinary brick (tag "Brick"), solid, coloured by the environment
//   "Hazards/Saw"        a spinning saw (deadly) that cuts the bricks it touches
//   "Hazards/Gun"        a gun that turns toward the player and fires while the player is at or above
//                        it; it fires to its left, so rows place it on the right of the climb
//   "Hazards/Bullet"     a bullet stream to both sides whose bullets end the run at once
//   "Hazards/Electric"   an electric wall across the screen, on and off every 3 seconds (deadly)
//   "Hazards/FallingObj" a spiked ball (deadly) that drops when the player comes up beneath it
//   "Hazards/ColourGate" a wall across the screen that opens when the announced colour's button is
//                        touched (placed at x = 0)
//   "Hazards/Platform"   a plain solid platform
// Looks come from the sprites "Hazards/brick" (and "Hazards/brickAlt" for the environments with the
// different-brick look, the plain brick when there is none), "Hazards/saw", "Hazards/gun",
// "Hazards/bullet", "Hazards/electric", "Hazards/fallingObj", "World/platform", "World/ring" and
// "World/spark", taken when a copy is made; a missing sprite leaves that part undrawn.

namespace gloom {

class ResourceStore;

void registerHazardTemplates(ResourceStore& resources);

}  // namespace gloom

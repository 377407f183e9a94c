#pragma once
// The climb's surroundings in the run scene: the gradient background behind everything, the
// environment (BgManager on the main camera, reading assets/Environments.txt for the stored "Lvl"),
// the resume of a revived run (ResetManager, on the player) and the nine environments' own elements:
//
//   0 night sky    stars drifting past, moons, ringed planets and comets, wisps of cloud
//   1 deep sea     (reversed gravity) light shafts and kelp, jellyfish and fish, coral; bubble helmet
//   2 sunset       streaks of cloud, a low sun, birds and balloons, golden motes
//   3 forest       tall trunks, leaves, mushrooms and acorns, fireflies; a sprout on the blob
//   4 toxic swamp  dripping pipes, barrels and glowing caps, rising spores; a toxic aura
//   5 ice cave     crystal columns and icicles, snowflakes and gems, falling snow
//   6 candy        candy-cane poles, lollipops, sweets and donuts, sprinkles; a bow
//   7 volcano      basalt walls with lava veins, flames and vents, rising embers
//   8 neon city    lit towers, neon rings and blimps, rain; a neon headband
//
// Each environment has a camera element (its drifting particles), a darkness element (a glow on the
// rising darkness), a player element where the colour file shows one, a background layer copied every
// background step, core elements (CoreManager shows one or two of three), side elements at the screen
// edges and a height marker every 100 units. The art is painted the first time an environment is used.
// The core elements are cleaned up with the rows; the background layers, side elements and markers
// remove themselves once they lie far below the darkness, where no view reaches again.

namespace gloom {

class BgManager;
class Scene;
class SceneObject;

// Builds the climb's surroundings for `player` (the object with the PlayerManager and the row spawner):
// the background under the main camera ("Main Camera"; created plain if the scene has none yet), the
// BgManager on it, the ResetManager on the player (a revived run resumes at the saved height), the
// environment elements, and the player's link to the background for the darkness pickup. Call it after the camera and
// the player exist and before anything that reads the environment's brick colour starts.
void addClimbWorld(Scene& scene, SceneObject& player);

// The environment on a camera: a BgManager configured like the main camera's, following `player`
// (none leaves it idle). The two-player set-up gives its second camera one of these.
BgManager& addEnvironment(Scene& scene, SceneObject& camera, SceneObject* player);

// The number of environments the game has (lines of the colour file, shop items).
constexpr int kEnvironmentCount = 9;

}  // namespace gloom

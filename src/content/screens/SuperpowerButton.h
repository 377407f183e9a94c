#pragma once
// The run's superpower button: a round button in the bottom-right corner of the run's canvas with the
// selected look's superpower icon ("UI/iconSuperpower" + look index) and a radial fill that shows the
// recharge, its SuperpowerManager aimed at `player`, and the ghost-repulsion effect on the player.

namespace gloom {

class Scene;
class SceneObject;

// The number of player looks the button knows icons for (the shop's players).
inline constexpr int kSuperpowerLooks = 11;

void addSuperpowerButton(Scene& scene, SceneObject& canvas, SceneObject& player);

}  // namespace gloom

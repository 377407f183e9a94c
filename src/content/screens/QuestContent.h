#pragma once
// The quest book's part of the run scene: the QuestsManager on the player (it completes height quests
// and pays their rewards; a fresh profile's book is the game's own quest text) and the quest pop-up
// "questCounter" that shows each completion, on a canvas of its own ("questCanvas"), where each
// completion celebrates ("questCelebration": confetti and the fanfare).

namespace gloom {

class Scene;
class SceneObject;

void addQuestsToRun(Scene& scene, SceneObject& player);

}  // namespace gloom

#pragma once
// The run scene "gameE0": the main camera, the player's blob (named "Player", tag "Arm") with its run
// components and sounds, the side walls, the rising darkness, the markers of the player's best height
// ("heightBest") and of the leaderboard's best ("worldBest"), the climb's surroundings, the superpower
// button and the run's panels (content/RunPanels.h).

namespace gloom {

class PlayerManagerLinks;
class Scene;

// The scene's builder, registered under "gameE0".
void buildRunScene(Scene& scene);

// The run core's links to the menus, the climb, the word table, the leaderboard and the camera's
// effects, forwarding to those components. It holds no state; the program provides it on the engine
// (engine.provide<PlayerManagerLinks>(gameRunLinks())) so every scene with a PlayerManager uses it.
// buildRunScene provides it itself when the engine has none.
PlayerManagerLinks& gameRunLinks();

}  // namespace gloom

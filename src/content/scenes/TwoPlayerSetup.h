#pragma once
// The two-player split screen of the run scene "gameE0", added after everything else the run builds.
// Only when the stored "Multi" is not 0: the second blob "secondPlayer" (tag "Arm", the dark look
// "Player/black" + n, its own run, jump control, row spawner and contact handler), inactive until the
// set-up wakes it; its counters canvas "secondCounters" (life bar "secondPlayerLifeSlider" with
// "secondPlayerLifeText", height, coins and explosions), turned for the player across the phone; its
// end canvas "secondEndCanvas" with the winner and loser words; and the "MultiplayerManager" that splits
// the screen: the main camera below, a copy of it ("secondCamera", built by buildMainCamera with the
// main camera's settings and its own environment) above, turned upside down. Both cameras aim lower
// than in single-player mode, so each blob starts inside its half with room to tap below it, and the
// intro hint shows once in each half ("hintPlate" below, the turned "hintPlate2" above).

namespace gloom {

class Scene;

void addTwoPlayerSetup(Scene& scene);

}  // namespace gloom

#pragma once
// The two tutorial scenes.
//
// "tutorial" (buildTutorialScene): the first climb of a new profile. The blob (look 1 while the tutorial
// runs) climbs a fixed ladder of platforms with coins and explosions, with no darkness and no life lost.
// The "Tutorial" canvas holds seven instruction panels: the first after 5 seconds, then at the heights
// 12, 24, 42 and three above 100, the last of them "Well done!"; each panel pages through its texts of
// the string table with the "Next" buttons and its last page closes it. Closing the last panel ends the
// tutorial (stored "Tut" = 1, the home scene). A fall below -4 fades out and puts the blob back at the
// start; "redoButton" starts again. However the scene is left, the player's chosen look is put back.
//
// "tutorial3" (buildTutorial3Scene): the tap demonstration. In a closed box in zero gravity, with eight
// coins and explosions, "startButton" lets the game tap by itself ten times; the counter shows how many
// are collected; collecting all of them plays the celebration and opens the home scene.

namespace gloom {

class Scene;

void buildTutorialScene(Scene& scene);
void buildTutorial3Scene(Scene& scene);

}  // namespace gloom

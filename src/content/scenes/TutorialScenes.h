#pragma once
// The two tutorial scenes.
//
// "tutorial" (buildTutorialScene): the first climb of a new profile. The blob (look 1 while the tutorial
// runs) climbs a fixed ladder of platforms with coins and explosions, with no darkness and no life lost.
// The "Tutorial" canvas holds seven instruction panels: the first after 5 seconds, then at the heights
// 12, 24, 42 and two above 100; each panel pages through its texts of the string table with the
// "Next" buttons and its last page closes it. The last panel ends the tutorial (stored "Tut" = 1, the
// player index put back, the home scene). A fall below -4 fades out and puts the blob back at the
// start; "redoButton" starts again.
//
// "tutorial3" (buildTutorial3Scene): the tap demonstration. In a closed box in zero gravity, with eight
// coins and explosions, "startButton" lets the game tap by itself ten times; the counter shows how many
// are collected; collecting all of them plays the celebration and opens the home scene.

namespace gloom {

class Scene;

void buildTutorialScene(Scene& scene);
void buildTutorial3Scene(Scene& scene);

}  // namespace gloom

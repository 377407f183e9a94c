#pragma once
// The home scene "scene 1": the home panel (the play button, which goes through the loading screen;
// previews of the chosen player, explosion and environment; the shop, chest, quest, achievements and
// score buttons; the balances; a note on where the scores go), the tabbed shop, the chest screen, the
// daily award, the intro on the first visit after start-up, the menus, and the in-game leaderboard
// and achievements screens. The chosen blob and the intro's blobs blink (EyeBlink), the play button
// pulses (ButtonAnimation), and the start-up flow's own clip "Intro" is the home intro: a short
// animation after the tap that ends the intro, and at every return home.

namespace gloom {

class Scene;

// Seconds (scaled) of the home intro.
inline constexpr float kHomeIntroSeconds = 0.7f;

void buildHomeScene(Scene& scene);

}  // namespace gloom

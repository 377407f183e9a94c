#pragma once
// The home scene "scene 1": the home panel (the play button, which goes through the loading screen;
// previews of the chosen player, explosion and environment; the shop, chest, quest, achievements and
// score buttons; the balances; a note on where the scores go), the tabbed shop, the chest screen, the
// daily award, the intro on the first visit after start-up, the menus, and the in-game leaderboard
// and achievements screens.

namespace gloom {

class Scene;

void buildHomeScene(Scene& scene);

}  // namespace gloom

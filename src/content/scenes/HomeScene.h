#pragma once
// The home scene "scene 1": the home panel (play button, previews of the chosen player, explosion and
// environment, the shop, chest, quest and score buttons, the balances), the tabbed shop, the chest
// screen, the daily award, the intro on the first visit after start-up, and the menus.

namespace gloom {

class Scene;

void buildHomeScene(Scene& scene);

}  // namespace gloom

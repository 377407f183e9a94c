#pragma once
// The home screen's tabbed shop: the strip of three pages (explosions, environments, players) in a
// scroll view with its scrollbar, arrows, title and waves, the item buttons with their locks, strokes
// and prices, the payment dialog, the daily award panel and the home tutorial panel.

namespace gloom {

class Scene;
class SceneObject;
class TabManager;

// Builds the shop's pages under `canvas` (a canvas root) and its dialogs (payment, daily award, tutorial)
// under `dialogs`, and returns its TabManager (the strip's component).
TabManager& addShop(Scene& scene, SceneObject& canvas, SceneObject& dialogs);

}  // namespace gloom

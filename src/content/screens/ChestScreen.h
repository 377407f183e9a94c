#pragma once
// The chest screen "CanvasChest": the coin, heart and key balances, a horizontal list with one chest
// button per unopened chest (each opens for 5 keys and pays hearts or coins, with an opening: the
// chest shakes, throws its lid open in light, confetti and the fanfare, and the award pops up as it
// flies to its counter), a remark line and the close button. It holds the preview pictures of every
// shop item. Built hidden; opening it shows it and prepares the list.

namespace gloom {

class ChestAwardManager;
class Scene;
class TabManager;

ChestAwardManager& addChestScreen(Scene& scene, TabManager& tabs);
// Shows the screen and prepares its list.
void openChestScreen(ChestAwardManager& screen);

}  // namespace gloom

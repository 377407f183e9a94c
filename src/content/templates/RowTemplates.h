#pragma once
// The rows of the climb: 21 templates "Rows/0" .. "Rows/20" that the row spawner copies ten units above
// the player, two per unit of height. Each row places copies of the pickup and hazard templates by
// path ("Pickups/...", "Hazards/...") when it is made; a piece whose template is not registered is left
// out with one warning per path. Rows other than the ghost rows carry the tag "Core", so the spawner's
// clean-up removes a whole row, hazards included, once the player has left it far below. A ghost row's
// root removes itself once its last piece is gone (its ghosts leave the view, its finish strip is
// cleaned up) or once it lies far below the darkness; so does the information text.
//
//   0  coins in an arc (the coin row)              11 a ghost hunting over a finish strip
//   1  explosions (the explosion row)              12 an electric wall across the screen (centred)
//   2  a pair of bricks with a coin                13 a colour gate across the screen (centred)
//   3  a saw guarding a coin                       14 a brick wall with one wide gap (centred)
//   4  a platform with two coins                   15 a hole between two explosions (centred)
//   5  a platform with a key                       16 a jump track under a column of coins
//   6  the vault: a chest behind bricks (centred)  17 two deadly bricks, staggered
//   7  a falling platform with a coin              18 a chest between two saws (centred)
//   8  a platform with an explosion                19 two ghosts that wait to be seen
//   9  a gun on a brick                            20 a surprise: magnet, shield, plasma, glitch...
//  10  a power-up: shield, magnet or coin magnet
//
// Rows placed at a random x (-2 to 2) keep their pieces within about a unit of their centre, so every
// piece stays inside the walls (±2.5); the centred rows span the width and always leave a way through.
// No row puts out more than two coins: at two rows to a unit of height more would carpet the climb.

namespace gloom {

class ResourceStore;
class SpawnManager;

void registerRowTemplates(ResourceStore& resources);

// Gives the spawner the 21 row templates (from the store; a missing one spawns an empty row) and the
// height-information text shown briefly where it appears. The spawner's own table makes the hazard
// rows more likely the higher the player climbs.
void configureSpawnManager(SpawnManager& spawn);

// The information text the spawner copies at every multiple of 70 units.
constexpr const char* kInfoTextPath = "Rows/InfoText";

}  // namespace gloom

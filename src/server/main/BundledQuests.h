#pragma once
// Where the quest file bundled with the game is: $GLOOMHOP_ASSETS, an installed share/gloomhop/assets
// beside the program, or the assets of the source tree the program was built from.

#include <string>

namespace gloom::server {

std::string bundledQuestFile();

}  // namespace gloom::server

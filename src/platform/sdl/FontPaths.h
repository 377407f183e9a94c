#pragma once
// Where the drawing backends find the game's two faces (regular and bold).

#include <string>

namespace gloom {

struct FontPaths {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

}  // namespace gloom

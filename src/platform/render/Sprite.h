#pragma once
// A sprite: a rectangle of a texture with a pivot and a size in world units.

#include <memory>
#include <string>

#include "platform/object/Vector.h"
#include "platform/render/TextureStore.h"

namespace gloom {

struct Sprite {
    std::string name;
    TextureId texture = 0;
    // Pixel rectangle inside the texture (x, y from the top-left, width, height).
    int x = 0, y = 0, width = 1, height = 1;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace gloom

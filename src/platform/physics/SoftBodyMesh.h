#pragma once
// The triangle fan that draws a soft body: the centre, then one vertex per edge point mass, in world
// units, with texture coordinates that lay the selected sprite over the body's rest shape.

#include <vector>

#include "platform/object/Vector.h"
#include "platform/render/TextureStore.h"

namespace gloom {

struct SoftBodyMesh {
    TextureId texture = 0;
    float z = 0;  // the body object's depth
    Color color = Color::white();
    std::vector<Vec2> positions;  // world
    std::vector<Vec2> uvs;        // 0..1, v from the top of the texture (or of the sprite)
    std::vector<int> indices;     // triangles: centre, i, i + 1
};

}  // namespace gloom

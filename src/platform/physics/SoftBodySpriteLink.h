#pragma once
// Links a soft body to the sprites that draw it: a list of sprites (for example open and closed
// eyes), the one selected, a drawing scale and the texture. The drawing system asks for the mesh.

#include <vector>

#include "platform/object/Component.h"
#include "platform/physics/SoftBodyMesh.h"
#include "platform/render/Sprite.h"

namespace gloom {

class SoftBody;

class SoftBodySpriteLink : public Component {
public:
    std::vector<SpriteRef> sprites;
    int selectedSprite = 0;
    Vec2 spriteScale{1, 1};  // the sprite's world size is multiplied by this over the body
    TextureId texture = 0;   // 0: the selected sprite's texture
    Color color = Color::white();
    Ref<SoftBody> body;  // found on the same object when not set

    // Takes the new sprite, scale and body shape into the texture mapping.
    void rebuild();
    SpriteRef currentSprite() const;
    // With the texture's pixel size the coordinates cover the sprite's rectangle of the texture;
    // without it (0) they run 0..1 over the sprite itself.
    SoftBodyMesh mesh(int textureWidth = 0, int textureHeight = 0) const;

    void awake() override;

private:
    SoftBody* findBody() const;
    void spriteCoordinates(const SoftBody& body, std::vector<Vec2>& out) const;

    std::vector<Vec2> spriteUv_;  // per mesh vertex, 0..1 over the sprite from its bottom-left
};

}  // namespace gloom

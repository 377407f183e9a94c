/*
 * Turns a soft body's current outline into a textured triangle fan. Positions are read from the
 * point masses at each mesh() call, while texture coordinates come from the rest shape, so the
 * picture deforms with the body. rebuild() caches those coordinates over the sprite, and mesh()
 * then clamps them and converts them to the texture's rectangle. Both lists hold the centre first
 * and then the edge points in the same order, which the fan's indices rely on.
 */
#include "platform/physics/SoftBodySpriteLink.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/physics/SoftBody.h"

namespace gloom {

namespace {

// Lengthens v by the given amount along its own direction. A vector of almost no length has no
// usable direction and comes back unchanged, which also avoids a division by zero.
Vec2 outward(Vec2 v, float by) {
    float l = v.length();
    return l > 1e-6f ? v * ((l + by) / l) : v;
}

}  // namespace

void SoftBodySpriteLink::awake() {
    if (!body) body = Ref<SoftBody>(object().getComponent<SoftBody>());
}

SoftBody* SoftBodySpriteLink::findBody() const {
    if (SoftBody* b = body.get()) return b;
    return object().getComponent<SoftBody>();
}

SpriteRef SoftBodySpriteLink::currentSprite() const {
    if (selectedSprite < 0 || selectedSprite >= static_cast<int>(sprites.size())) return nullptr;
    return sprites[static_cast<std::size_t>(selectedSprite)];
}

void SoftBodySpriteLink::rebuild() {
    if (!body) body = Ref<SoftBody>(object().getComponent<SoftBody>());
    // Emptied before the body is checked: with no built body the cache stays empty, and mesh()
    // works the coordinates out itself.
    spriteUv_.clear();
    if (SoftBody* b = findBody(); b && b->built()) spriteCoordinates(*b, spriteUv_);
}

void SoftBodySpriteLink::spriteCoordinates(const SoftBody& b, std::vector<Vec2>& out) const {
    // The mesh reaches the outside of the edge circles; so does the sprite.
    const SoftBodyShape& shape = b.baseShape();
    const float pr = b.edgePointRadius();
    SpriteRef sprite = currentSprite();
    Vec2 size, pivot{0.5f, 0.5f};
    if (sprite) {
        Vec2 ws = sprite->worldSize();
        size = {ws.x * spriteScale.x, ws.y * spriteScale.y};
        pivot = sprite->pivot;
    } else {
        float r = 0;
        for (Vec2 v : shape.vertices()) r = std::max(r, v.length());
        size = {2 * (r + pr), 2 * (r + pr)};
    }
    // The body's centre lands on the sprite's pivot. With a size of 2 and a pivot of 0.5, a local
    // x of 0.5 maps to 0.75; an axis of zero size stays at the pivot.
    auto map = [&](Vec2 local) {
        return Vec2{pivot.x + (size.x != 0 ? local.x / size.x : 0), pivot.y + (size.y != 0 ? local.y / size.y : 0)};
    };
    out.clear();
    out.push_back(map({0, 0}));
    for (Vec2 v : shape.vertices()) out.push_back(map(outward(v, pr)));
}

SoftBodyMesh SoftBodySpriteLink::mesh(int textureWidth, int textureHeight) const {
    SoftBodyMesh m;
    SpriteRef sprite = currentSprite();
    m.texture = texture != 0 ? texture : (sprite ? sprite->texture : 0);
    m.z = transform().position().z;
    m.color = color;
    SoftBody* b = findBody();
    if (!b || !b->built()) return m;

    std::vector<Vec2> outline;
    b->worldOutline(outline);
    const int n = static_cast<int>(outline.size());
    const Vec2 c = b->position();
    const float pr = b->edgePointRadius();
    m.positions.reserve(static_cast<std::size_t>(n) + 1);
    m.positions.push_back(c);
    for (Vec2 p : outline) m.positions.push_back(c + outward(p - c, pr));

    std::vector<Vec2> fresh;
    const std::vector<Vec2>* uv = &spriteUv_;
    // Only a changed vertex count is noticed here. A new sprite or scale with the same count keeps
    // the old coordinates until rebuild() is called.
    if (spriteUv_.size() != m.positions.size()) {
        spriteCoordinates(*b, fresh);
        uv = &fresh;
    }
    m.uvs.reserve(uv->size());
    for (Vec2 s : *uv) {
        // A body larger than its picture stretches the picture's edge rather than reaching into
        // whatever lies beside the sprite in its texture.
        s = {std::clamp(s.x, 0.0f, 1.0f), std::clamp(s.y, 0.0f, 1.0f)};
        // Sprite coordinates rise from the bottom but texture rows run from the top, hence 1 -
        // s.y. For a sprite at y 32, 64 high, in a texture of height 256, its top maps to 0.125
        // and its bottom to 0.375.
        if (sprite && textureWidth > 0 && textureHeight > 0) {
            m.uvs.push_back({(static_cast<float>(sprite->x) + s.x * static_cast<float>(sprite->width)) /
                                 static_cast<float>(textureWidth),
                             (static_cast<float>(sprite->y) + (1.0f - s.y) * static_cast<float>(sprite->height)) /
                                 static_cast<float>(textureHeight)});
        } else {
            m.uvs.push_back({s.x, 1.0f - s.y});
        }
    }
    m.indices.reserve(static_cast<std::size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        m.indices.push_back(0);
        m.indices.push_back(1 + i);
        // The remainder closes the fan: with 16 edge points the last triangle is 0, 16, 1.
        m.indices.push_back(1 + (i + 1) % n);
    }
    return m;
}

}  // namespace gloom

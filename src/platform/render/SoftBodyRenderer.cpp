/*
 * Turns a soft body's mesh into triangles on the screen. The link is looked up afresh on each
 * call, and a missing or disabled one gives empty bounds and no drawing. The texture's size is
 * found first because the mesh is built with it.
 */
#include "platform/render/SoftBodyRenderer.h"

#include "platform/object/SceneObject.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureStore.h"

namespace gloom {

SoftBodySpriteLink* SoftBodyRenderer::findLink() const {
    if (SoftBodySpriteLink* l = link.get()) return l;
    return object().getComponent<SoftBodySpriteLink>();
}

FloatRect SoftBodyRenderer::bounds() const {
    const SoftBodySpriteLink* l = findLink();
    if (!l || !l->enabled()) return FloatRect::none();
    FloatRect r = FloatRect::none();
    for (Vec2 p : l->mesh().positions) r.encapsulate(p);
    return r;
}

void SoftBodyRenderer::draw(RenderContext& context) const {
    const SoftBodySpriteLink* l = findLink();
    if (!l || !l->enabled()) return;
    int tw = 0, th = 0;
    SpriteRef sprite = l->currentSprite();
    const TextureStore* store = context.textures();
    TextureId texture = 0;
    if (store) {
        texture = l->texture != 0 ? l->texture : (sprite ? sprite->texture : 0);
        const TextureSize size = store->sizeOf(texture);
        tw = size.width;
        th = size.height;
    }
    SoftBodyMesh m = l->mesh(tw, th);
    // Fewer than three points make no triangle, and the loop below reads uvs by the position's
    // index.
    if (m.positions.size() < 3 || m.uvs.size() != m.positions.size()) return;
    if (!store) m.texture = 0;
    DrawItem& item = context.triangles(m.texture);
    // Mesh indices count from 0, so they are shifted past the vertices the item holds: with 8
    // there, index 2 becomes 10.
    const int base = static_cast<int>(item.vertices.size());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        item.vertices.push_back({context.toPixels(m.positions[i]), m.uvs[i], m.color});
    }
    for (int i : m.indices) item.indices.push_back(base + i);
}

}  // namespace gloom

/*
 * Turns geometry into draw items for one camera and appends them to the shared draw list. The
 * constructor fixes the viewport's centre and clip rectangle, flipping y from bottom-up to the
 * list's top-down, and every appended item ends up within that clip. Quads go through triangles(),
 * which may extend the last item, while texts and finished items always get their own entry.
 */
#include "platform/render/RenderContext.h"

#include <algorithm>

#include "platform/render/TextureStore.h"

namespace gloom {

RenderContext::RenderContext(DrawList& list, const Camera& camera, const Camera::View& view,
                             const TextureStore* textures, bool batching)
    : list_(list), camera_(camera), view_(view), textures_(textures), batching_(batching) {
    ppu_ = view_.pixelsPerUnit();
    const FloatRect& r = view_.pixelRect;
    centerX_ = r.x + r.width * 0.5f;
    // The centre uses the unclamped viewport, so one hanging over the list's edge keeps its
    // projection. In a list 600 high, a viewport with y 0 and height 300 has its centre at 450 and
    // its clip from 300 to 600.
    centerY_ = static_cast<float>(list.height) - (r.y + r.height * 0.5f);
    // Clip to the part of the viewport that lies on the list.
    float x0 = std::clamp(r.x, 0.0f, static_cast<float>(list.width));
    float x1 = std::clamp(r.x + r.width, 0.0f, static_cast<float>(list.width));
    float yTop = std::clamp(static_cast<float>(list.height) - (r.y + r.height), 0.0f, static_cast<float>(list.height));
    float yBottom = std::clamp(static_cast<float>(list.height) - r.y, 0.0f, static_cast<float>(list.height));
    clipX_ = x0;
    clipY_ = yTop;
    // A viewport wholly off the list clamps both ends to the same edge, giving a zero width or
    // height.
    clipW_ = x1 - x0;
    clipH_ = yBottom - yTop;
}

TextureId RenderContext::textureOf(const Sprite& sprite) const {
    return textures_ ? sprite.texture : 0;
}

RenderContext::UvRect RenderContext::uvOf(const Sprite& sprite) const {
    if (!textures_) return {};
    const TextureSize size = textures_->sizeOf(sprite.texture);
    // An unknown size yields the full 0 to 1 square instead of a division by zero.
    if (size.width <= 0 || size.height <= 0) return {};
    float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    return {{sprite.x / w, sprite.y / h}, {(sprite.x + sprite.width) / w, (sprite.y + sprite.height) / h}};
}

void RenderContext::applyClip(DrawItem& item) const {
    item.clipX = clipX_;
    item.clipY = clipY_;
    item.clipW = clipW_;
    item.clipH = clipH_;
}

// Only the last item can be extended: joining an earlier one would change the painting order. A
// text or another texture in between therefore starts a new item.
DrawItem& RenderContext::triangles(TextureId texture) {
    if (batching_ && !list_.items.empty()) {
        DrawItem& last = list_.items.back();
        if (last.kind == DrawItem::Kind::Triangles && last.texture == texture && last.clipX == clipX_ &&
            last.clipY == clipY_ && last.clipW == clipW_ && last.clipH == clipH_ && !last.indices.empty()) {
            return last;
        }
    }
    DrawItem& item = list_.items.emplace_back();
    item.kind = DrawItem::Kind::Triangles;
    item.texture = texture;
    applyClip(item);
    return item;
}

void RenderContext::addPixelQuad(TextureId texture, const Vec2 (&pixels)[4], const Vec2 (&uv)[4],
                                 const Color (&colors)[4]) {
    DrawItem& item = triangles(texture);
    // Indices count from the item's own vertices: a second quad in a shared item has base 4 and
    // adds 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(item.vertices.size());
    for (int i = 0; i < 4; ++i) item.vertices.push_back({pixels[i], uv[i], colors[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
}

void RenderContext::addQuad(TextureId texture, const Vec2 (&world)[4], const Vec2 (&uv)[4], Color color) {
    DrawItem& item = triangles(texture);
    int base = static_cast<int>(item.vertices.size());
    for (int i = 0; i < 4; ++i) item.vertices.push_back({toPixels(world[i]), uv[i], color});
    for (int i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
}

void RenderContext::addItem(DrawItem item) {
    // A positive width marks an item with its own clip, which is cut down to the camera's: 50 to
    // 150 against 100 to 300 leaves 100 to 150. Other items take the camera's clip whole.
    if (item.clipW > 0) {
        const float x0 = std::max(item.clipX, clipX_), y0 = std::max(item.clipY, clipY_);
        const float x1 = std::min(item.clipX + item.clipW, clipX_ + clipW_);
        const float y1 = std::min(item.clipY + item.clipH, clipY_ + clipH_);
        if (x1 <= x0 || y1 <= y0) return;  // nothing of it lies in the viewport
        item.clipX = x0;
        item.clipY = y0;
        item.clipW = x1 - x0;
        item.clipH = y1 - y0;
    } else {
        applyClip(item);
    }
    list_.items.push_back(std::move(item));
}

void RenderContext::addText(DrawItem item) {
    item.kind = DrawItem::Kind::Text;
    applyClip(item);
    list_.items.push_back(std::move(item));
}

}  // namespace gloom

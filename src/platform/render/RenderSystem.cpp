/*
 * Keeps the scene's cameras and renderers and turns them into draw items each frame.
 * appendDrawItems() takes the cameras by depth and the renderers from farthest to nearest, then
 * lets each camera clear its viewport and draw what it sees. The sorted entries and their bounds
 * live in reused members, matched by index, and hold raw pointers that are good only while the
 * renderers exist.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace gloom {

void RenderSystem::addCamera(Camera& camera) {
    cameras_.emplace_back(camera);
}

void RenderSystem::addRenderer(Renderer& renderer) {
    renderer.setCreationOrder(nextCreation_++);
    renderers_.emplace_back(renderer);
    // Without drawing (headless runs) nothing else drops the renderers destroyed since.
    if (renderers_.size() >= compactAt_) compact();
}

void RenderSystem::compact() {
    std::erase_if(cameras_, [](const Ref<Camera>& r) { return !r; });
    std::erase_if(renderers_, [](const Ref<Renderer>& r) { return !r; });
    // Doubling the survivors spreads the cost of sweeping over many sign-ups: 1000 left means the
    // next sweep comes at 2000, and never below 256.
    compactAt_ = std::max<std::size_t>(256, 2 * renderers_.size());
}

std::vector<Camera*> RenderSystem::cameras() {
    std::vector<Camera*> out;
    bool dead = false;
    for (const auto& ref : cameras_) {
        Camera* c = ref.get();
        if (!c) {
            dead = true;
            continue;
        }
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    // Erased only after the loop, since erasing inside it would invalidate the iteration.
    if (dead) std::erase_if(cameras_, [](const Ref<Camera>& r) { return !r; });
    // Stable, so cameras of equal depth keep their sign-up order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void RenderSystem::sortedEntries(std::vector<Entry>& out) {
    out.clear();
    bool dead = false;
    for (const auto& ref : renderers_) {
        Renderer* r = ref.get();
        if (!r) {
            dead = true;
            continue;
        }
        if (!r->isActiveAndEnabled()) continue;
        out.push_back({r, r->sortDepth(), r->sortingOrder, r->object().id(), r->creationOrder()});
    }
    if (dead) compact();
    // std::sort doesn't keep the order of ties, so the unique creation number settles the last one
    // and the order can't flicker between frames. Comparing object ids before it keeps renderers
    // of one object together when depth and order match.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.order != b.order) return a.order < b.order;
        if (a.objectId != b.objectId) return a.objectId < b.objectId;
        return a.creation < b.creation;
    });
}

std::vector<Renderer*> RenderSystem::renderers() {
    // Refills the entries that appendDrawItems() loops over, so a renderer's draw() must not call
    // this.
    sortedEntries(entries_);
    std::vector<Renderer*> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.renderer);
    return out;
}

void RenderSystem::appendDrawItems(DrawList& list) {
    stats_ = {};
    const TextureStore* textures = scene_.engine().tryService<TextureStore>();
    std::vector<Camera*> cams = cameras();
    sortedEntries(entries_);
    bounds_.resize(entries_.size());
    // Bounds don't depend on the camera, so they are computed once and shared by all of them.
    for (std::size_t i = 0; i < entries_.size(); ++i) bounds_[i] = entries_[i].renderer->bounds();

    for (Camera* cam : cams) {
        Camera::View view = cam->view(list.width, list.height);
        RenderContext ctx(list, *cam, view, textures, batching);
        // A viewport with no area on the list is skipped before it counts in the statistics.
        if (ctx.clipW() <= 0 || ctx.clipH() <= 0) continue;
        ++stats_.cameras;
        // The clear is an ordinary quad in the list, so it covers what earlier cameras drew, but
        // only inside this viewport.
        if (cam->clearFlags == Camera::ClearFlags::SolidColor) {
            float x0 = ctx.clipX(), y0 = ctx.clipY(), x1 = x0 + ctx.clipW(), y1 = y0 + ctx.clipH();
            const Vec2 px[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const Color c = cam->backgroundColor;
            const Color colors[4] = {c, c, c, c};
            ctx.addPixelQuad(0, px, uv, colors);
        }
        const FloatRect seen = view.worldRect();
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Renderer* r = entries_[i].renderer;
            if (!cam->drawsLayer(r->object().layer()) || !bounds_[i].overlaps(seen)) {
                ++stats_.culled;
                continue;
            }
            r->draw(ctx);
            ++stats_.drawn;
        }
    }
}

}  // namespace gloom

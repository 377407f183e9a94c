#pragma once
// The scene's world drawing. Cameras and renderers sign up when first enabled; each frame
// appendDrawItems turns them into draw items: for every enabled camera in depth order, its viewport is
// cleared with its background colour, then every visible renderer on a layer it draws follows, farthest
// first (larger z), then by sortingOrder, then by creation order, clipped to the viewport.

#include <cstdint>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FloatRect.h"
#include "platform/scene/SceneSystem.h"

namespace gloom {

class Renderer;
class Scene;

class RenderSystem : public SceneSystem {
public:
    struct Stats {
        int cameras = 0;
        int drawn = 0;   // renderer draws summed over cameras
        int culled = 0;  // renderers skipped by a camera's view or layers
    };

    explicit RenderSystem(Scene& scene) : scene_(scene) {}

    void addCamera(Camera& camera);
    void addRenderer(Renderer& renderer);

    // Enabled cameras in drawing order (depth, then creation order).
    std::vector<Camera*> cameras();
    // Whether an enabled camera that draws `layer` sees any of `bounds` (lazily computed).
    template <class BoundsFn>
    bool seenByAnyCamera(int layer, BoundsFn bounds);
    // Enabled renderers in drawing order.
    std::vector<Renderer*> renderers();

    void appendDrawItems(DrawList& list);
    const Stats& lastStats() const { return stats_; }

    bool batching = true;  // consecutive triangles with one texture and clip share a draw item

private:
    struct Entry {
        Renderer* renderer;
        float depth;
        int order;
        std::uint64_t objectId;
        std::uint64_t creation;
    };
    void compact();
    void sortedEntries(std::vector<Entry>& out);

    Scene& scene_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<Renderer>> renderers_;
    std::uint64_t nextCreation_ = 1;
    std::size_t compactAt_ = 256;  // sign-ups compact the lists past this size (frames drawn do too)
    Stats stats_;
    std::vector<Entry> entries_;
    std::vector<FloatRect> bounds_;
};

template <class BoundsFn>
bool RenderSystem::seenByAnyCamera(int layer, BoundsFn boundsFn) {
    FloatRect b;
    bool haveBounds = false;
    for (const auto& ref : cameras_) {
        const Camera* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !c->drawsLayer(layer)) continue;
        if (!haveBounds) {
            b = boundsFn();
            haveBounds = true;
        }
        if (b.overlaps(c->visibleWorldRect())) return true;
    }
    return false;
}

}  // namespace gloom

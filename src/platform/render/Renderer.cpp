/*
 * Signs renderers up for drawing and answers whether cameras see them, by layer and bounds.
 */
#include "platform/render/Renderer.h"

#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"

namespace gloom {

void Renderer::onEnable() {
    // Enabling again must not add a second entry, which would draw the renderer twice and change
    // its creation order.
    if (registered_) return;
    registered_ = true;
    scene().system<RenderSystem>().addRenderer(*this);
}

float Renderer::sortDepth() const {
    return transform().position().z;
}

bool Renderer::isVisibleTo(const Camera& camera) const {
    if (!isActiveAndEnabled() || !camera.isActiveAndEnabled()) return false;
    if (!camera.drawsLayer(object().layer())) return false;
    return bounds().overlaps(camera.visibleWorldRect());
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    // Bounds go in as a function, so they are computed only once a camera drawing this layer is
    // found.
    return scene().system<RenderSystem>().seenByAnyCamera(object().layer(), [this] { return bounds(); });
}

}  // namespace gloom

/*
 * Copies Order to the renderer once at start; changing Order afterwards does not reach the
 * renderer.
 */
#include "presentation/SortingOrder.h"

#include "platform/object/SceneObject.h"
#include "platform/render/Renderer.h"

namespace gloom {

void SortingOrder::start() {
    if (auto* renderer = object().getComponent<Renderer>()) renderer->sortingOrder = Order;
}

}  // namespace gloom

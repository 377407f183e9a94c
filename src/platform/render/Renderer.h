#pragma once
// Base of everything the cameras draw in the world: sprites, lines, texts, particles, backgrounds.
// Drawing order: larger z is farther and drawn first, then smaller sortingOrder first, then creation
// order. A renderer is visible when its world bounds meet the view of an enabled camera that draws its
// object's layer: pure maths, the same with or without a window.

#include <cstdint>

#include "platform/object/Component.h"
#include "platform/render/FloatRect.h"

namespace gloom {

class Camera;
class RenderContext;

class Renderer : public Component {
public:
    int sortingOrder = 0;

    // Subclasses that override onEnable call this one: it signs the renderer up for drawing.
    void onEnable() override;

    bool isVisible() const;
    bool isVisibleTo(const Camera& camera) const;

    // World-space bounds; FloatRect::none() draws nothing, FloatRect::everything() fills every view.
    virtual FloatRect bounds() const = 0;
    // Depth used for ordering; the object's world z unless a renderer says otherwise.
    virtual float sortDepth() const;
    // Appends this renderer's drawing for the context's camera.
    virtual void draw(RenderContext& context) const = 0;

    std::uint64_t creationOrder() const { return creationOrder_; }
    void setCreationOrder(std::uint64_t order) { creationOrder_ = order; }

private:
    bool registered_ = false;
    std::uint64_t creationOrder_ = 0;
};

}  // namespace gloom

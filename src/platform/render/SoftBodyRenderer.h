#pragma once
// Draws a soft body (the blob) as the textured triangle fan of its SoftBodySpriteLink: the centre and
// one vertex per edge point mass, following the point masses every frame. Put it on the object that
// carries the link; it draws in the world's order like any renderer (its object's z and sortingOrder).

#include "platform/object/Ref.h"
#include "platform/render/Renderer.h"

namespace gloom {

class SoftBodySpriteLink;

class SoftBodyRenderer : public Renderer {
public:
    Ref<SoftBodySpriteLink> link;  // found on the same object when not set

    FloatRect bounds() const override;
    void draw(RenderContext& context) const override;

private:
    SoftBodySpriteLink* findLink() const;
};

}  // namespace gloom

#pragma once
// The background gradient: a quad coloured by three vertical stops of its material, "_ColorTop" at the
// top, "_ColorMid" across the middle and "_ColorBot" at the bottom. With width and height 0 it fills the
// viewport of every camera that draws it, upright on the screen; with a size it is a world quad of that
// many units centred on its object and turned and scaled with it (the top is the object's local +y).

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace gloom {

class Camera;

class GradientBackground : public Renderer {
public:
    static constexpr const char* kTopColor = "_ColorTop";
    static constexpr const char* kMidColor = "_ColorMid";
    static constexpr const char* kBotColor = "_ColorBot";

    GradientBackground() = default;
    explicit GradientBackground(MaterialRef m) : material(std::move(m)) {}

    MaterialRef material;
    float width = 0, height = 0;  // world units; 0 fills the view
    float midPoint = 0.5f;        // where the middle stop sits, 0 bottom .. 1 top

    // Sizes the quad to the camera's full view (its height and width in world units).
    void fitTo(const Camera& camera);

    FloatRect bounds() const override;
    void draw(RenderContext& context) const override;

private:
    void corners(Vec2 (&out)[6]) const;  // world: bottom-left, bottom-right, mid-left, mid-right, top-left, top-right
};

}  // namespace gloom

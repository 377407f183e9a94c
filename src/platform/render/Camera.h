#pragma once
// An orthographic camera: it shows orthographicSize world units above and below its position, as wide
// as the aspect of its viewport on the screen, turned by its z rotation. The viewport is a rectangle of
// the screen in normalised units (x, y from the bottom-left, width, height). Screen points are pixels
// with y from the bottom; viewport points are 0..1 over the camera's own rectangle; the z of a screen or
// viewport point is the distance from the camera along the depth axis.

#include <cstdint>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Vector.h"
#include "platform/render/FloatRect.h"

namespace gloom {

class Scene;

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Nothing };

    // The placement of one camera on a screen of a given size, with its conversions.
    struct View {
        Vec3 position;                        // the camera's world position
        float cosA = 1, sinA = 0;             // its z rotation
        float halfHeight = 5, halfWidth = 5;  // world units
        FloatRect pixelRect;                  // the viewport in screen pixels, y from the bottom
        int screenWidth = 0, screenHeight = 0;

        Vec3 viewportToWorld(Vec3 v) const;
        Vec3 worldToViewport(Vec3 w) const;
        Vec3 screenToViewport(Vec3 s) const;
        Vec3 viewportToScreen(Vec3 v) const;
        Vec3 screenToWorld(Vec3 s) const { return viewportToWorld(screenToViewport(s)); }
        Vec3 worldToScreen(Vec3 w) const { return viewportToScreen(worldToViewport(w)); }
        FloatRect worldRect() const;  // the world area seen (the bounding box when the camera is turned)
        float pixelsPerUnit() const { return halfHeight > 0 ? pixelRect.height / (2 * halfHeight) : 0; }
    };

    float orthographicSize = 5;               // half the view height, world units
    FloatRect rect{0, 0, 1, 1};               // viewport, normalised screen units
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // one bit per layer drawn
    float depth = 0;                          // cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    ClearFlags clearFlags = ClearFlags::SolidColor;

    // The enabled camera on the first active object tagged "MainCamera", or null.
    static Camera* main(Scene& scene);
    // The enabled cameras of the scene in drawing order (depth, then creation order).
    static std::vector<Camera*> allCameras(Scene& scene);

    void onEnable() override;

    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1u) != 0; }
    void addLayer(int layer);
    void removeLayer(int layer);

    // The screen size comes from the scene's input.
    int screenWidth() const;
    int screenHeight() const;
    View view() const;
    View view(int screenWidth, int screenHeight) const;
    float aspect() const;  // viewport width / height in pixels
    FloatRect pixelRect() const { return view().pixelRect; }

    Vec3 screenToWorldPoint(Vec3 screen) const { return view().screenToWorld(screen); }
    Vec3 worldToScreenPoint(Vec3 world) const { return view().worldToScreen(world); }
    Vec3 viewportToWorldPoint(Vec3 viewport) const { return view().viewportToWorld(viewport); }
    Vec3 worldToViewportPoint(Vec3 world) const { return view().worldToViewport(world); }
    Vec3 screenToViewportPoint(Vec3 screen) const { return view().screenToViewport(screen); }
    Vec3 viewportToScreenPoint(Vec3 viewport) const { return view().viewportToScreen(viewport); }
    FloatRect visibleWorldRect() const { return view().worldRect(); }

    // Takes over another camera's settings (size, viewport, layers, depth, background).
    void copySettingsFrom(const Camera& other);

private:
    bool registered_ = false;
};

}  // namespace gloom

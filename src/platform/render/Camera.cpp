/*
 * Converts points between screen pixels, viewport fractions and world units, and enters the camera
 * in the scene's render system. view() copies the transform, viewport and screen size into a View,
 * and the conversions use that copy alone, so a View kept after the camera moves or the screen is
 * resized gives outdated results. Screen and world points are converted by way of the viewport in
 * both directions.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"

namespace gloom {

// Scales the offset from the viewport's middle to world units, then turns it by the camera's
// angle. With halfWidth 8, a viewport x of 0.75 becomes 4 units along the camera's own x axis.
Vec3 Camera::View::viewportToWorld(Vec3 v) const {
    float lx = (v.x - 0.5f) * 2 * halfWidth, ly = (v.y - 0.5f) * 2 * halfHeight;
    return {position.x + cosA * lx - sinA * ly, position.y + sinA * lx + cosA * ly, position.z + v.z};
}

Vec3 Camera::View::worldToViewport(Vec3 w) const {
    float dx = w.x - position.x, dy = w.y - position.y;
    // The opposite rotation to viewportToWorld: the two must change together to stay inverses.
    float lx = cosA * dx + sinA * dy, ly = -sinA * dx + cosA * dy;
    // A view without extent puts every point at the middle instead of dividing by zero.
    float vx = halfWidth > 0 ? lx / (2 * halfWidth) + 0.5f : 0.5f;
    float vy = halfHeight > 0 ? ly / (2 * halfHeight) + 0.5f : 0.5f;
    return {vx, vy, w.z - position.z};
}

Vec3 Camera::View::screenToViewport(Vec3 s) const {
    float vx = pixelRect.width > 0 ? (s.x - pixelRect.x) / pixelRect.width : 0;
    float vy = pixelRect.height > 0 ? (s.y - pixelRect.y) / pixelRect.height : 0;
    return {vx, vy, s.z};
}

Vec3 Camera::View::viewportToScreen(Vec3 v) const {
    return {pixelRect.x + v.x * pixelRect.width, pixelRect.y + v.y * pixelRect.height, v.z};
}

FloatRect Camera::View::worldRect() const {
    // Half extents of the box around the turned view: at 90 degrees the half width and half height
    // change places.
    float ex = std::fabs(cosA) * halfWidth + std::fabs(sinA) * halfHeight;
    float ey = std::fabs(sinA) * halfWidth + std::fabs(cosA) * halfHeight;
    return {position.x - ex, position.y - ey, 2 * ex, 2 * ey};
}

Camera* Camera::main(Scene& scene) {
    for (SceneObject* o : scene.findWithTag("MainCamera")) {
        for (Camera* c : o->getComponents<Camera>()) {
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(Scene& scene) {
    return scene.system<RenderSystem>().cameras();
}

void Camera::onEnable() {
    // Enabling the camera again must not add it to the render system twice.
    if (registered_) return;
    registered_ = true;
    scene().system<RenderSystem>().addCamera(*this);
}

void Camera::addLayer(int layer) {
    // Shifting a 32-bit value by 32 or more, or by a negative amount, is undefined, so such layers
    // are ignored.
    if (layer >= 0 && layer < 32) cullingMask |= 1u << layer;
}

void Camera::removeLayer(int layer) {
    if (layer >= 0 && layer < 32) cullingMask &= ~(1u << layer);
}

int Camera::screenWidth() const {
    return scene().input().screenWidth();
}
int Camera::screenHeight() const {
    return scene().input().screenHeight();
}

Camera::View Camera::view() const {
    return view(screenWidth(), screenHeight());
}

Camera::View Camera::view(int sw, int sh) const {
    View v;
    v.position = transform().position();
    float a = transform().eulerAngles().z * kDegToRad;
    v.cosA = std::cos(a);
    v.sinA = std::sin(a);
    v.screenWidth = sw;
    v.screenHeight = sh;
    // A viewport of x 0.5 and width 0.5 on a screen 1920 wide covers pixels 960 to 1920.
    v.pixelRect = {rect.x * sw, rect.y * sh, rect.width * sw, rect.height * sh};
    v.halfHeight = orthographicSize;
    float asp = v.pixelRect.height > 0 ? v.pixelRect.width / v.pixelRect.height : 1.0f;
    // The height is fixed by orthographicSize and the width follows the viewport: size 5 at 1600
    // by 800 pixels gives a half width of 10.
    v.halfWidth = orthographicSize * asp;
    return v;
}

float Camera::aspect() const {
    FloatRect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// The transform and the registration stay this camera's own.
void Camera::copySettingsFrom(const Camera& other) {
    orthographicSize = other.orthographicSize;
    rect = other.rect;
    cullingMask = other.cullingMask;
    depth = other.depth;
    backgroundColor = other.backgroundColor;
    clearFlags = other.clearFlags;
}

}  // namespace gloom

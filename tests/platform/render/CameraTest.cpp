/*
 * Checks how cameras convert between screen, viewport and world space, and how a scene picks and
 * orders them. Cameras are created while the scene loads, the screen size is then set on the
 * engine's input, and conversions are read directly with no step in between. Expected values
 * follow from the orthographic size, which is half the view's height in world units, and from the
 * aspect of the camera's part of the screen.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::SceneHarness;

// Compares each component on its own without stopping the test. A failure is reported at the lines
// in here, so the printed values are what tells the calls apart.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Camera& addCamera(Scene& s, const char* name, Vec3 at, const char* tag = "MainCamera") {
    SceneObject& o = s.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(at);
    return o.addComponent<Camera>();
}

TEST(Camera, ViewportCornersAndScreenPointsOnAPortraitScreen) {
    SceneHarness h;
    Camera* cam = nullptr;
    h.load([&](Scene& s) { cam = &addCamera(s, "Main Camera", {1, 20, 0}); });
    h.engine().input().setScreenSize(1080, 1920);
    // Half height 5; half width 5 * 1080 / 1920.
    const float hw = 5.0f * 1080 / 1920;
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
    expectNear(cam->viewportToWorldPoint({0, 0, 0}), {1 - hw, 15, 0});
    expectNear(cam->viewportToWorldPoint({1, 0, 0}), {1 + hw, 15, 0});
    expectNear(cam->viewportToWorldPoint({0.5f, 1, 3}), {1, 25, 3});
    expectNear(cam->screenToWorldPoint({540, 960, 0}), {1, 20, 0});
    // Screen y grows upwards: pixel row 1920 is the top edge, 5 units above the camera's 20.
    expectNear(cam->screenToWorldPoint({0, 1920, 0}), {1 - hw, 25, 0});
    FloatRect seen = cam->visibleWorldRect();
    EXPECT_NEAR(seen.x, 1 - hw, 1e-4f);
    EXPECT_NEAR(seen.height, 10, 1e-4f);

    cam->orthographicSize = 3;  // the zoom of the superpower
    // The new size counts at the next conversion, without a step: the top edge is now 20 + 3.
    expectNear(cam->screenToWorldPoint({540, 1920, 0}), {1, 23, 0});
}

TEST(Camera, ScreenWorldRoundTripsForPlainTurnedAndSplitCameras) {
    SceneHarness h;
    Camera *plain = nullptr, *turned = nullptr;
    h.load([&](Scene& s) {
        plain = &addCamera(s, "Main Camera", {0.5f, -3, -10});
        turned = &addCamera(s, "Second", {2, 40, 0}, "EditorOnly");
        turned->transform().setEulerAngles({0, 0, 37});
        turned->rect = {0.1f, 0.5f, 0.8f, 0.5f};
        turned->orthographicSize = 2.7f;
    });
    h.engine().input().setScreenSize(720, 1280);
    // Some points lie far outside both views, so the conversions must not clamp to the screen.
    // Differing z values check that depth survives the round trip too.
    const Vec3 worldPoints[] = {{0, 0, 0}, {3.5f, -7.25f, 2}, {-120, 455.5f, 20}, {2, 40, 0}};
    for (Camera* cam : {plain, turned}) {
        for (Vec3 w : worldPoints) {
            Vec3 screen = cam->worldToScreenPoint(w);
            expectNear(cam->screenToWorldPoint(screen), w, 2e-3f);
            Vec3 vp = cam->worldToViewportPoint(w);
            expectNear(cam->viewportToWorldPoint(vp), w, 2e-3f);
        }
    }
    // Depth is measured from the camera.
    EXPECT_NEAR(plain->worldToScreenPoint({0, 0, 0}).z, 10, 1e-5f);
}

TEST(Camera, SplitScreenHalvesForTwoPlayers) {
    SceneHarness h;
    Camera *lower = nullptr, *upper = nullptr;
    h.load([&](Scene& s) {
        lower = &addCamera(s, "Main Camera", {0, 10, 0});
        upper = &addCamera(s, "Second Camera", {0, 30, 0}, "EditorOnly");
        lower->rect = {0, 0, 1, 0.5f};
        upper->rect = {0, 0.5f, 1, 0.5f};
        upper->transform().setEulerAngles({0, 0, 180});
        lower->orthographicSize = upper->orthographicSize = 2.7f;
    });
    h.engine().input().setScreenSize(1080, 1920);
    // Each half is 1080 x 960 pixels: wider than high.
    EXPECT_NEAR(lower->aspect(), 1.125f, 1e-6f);
    // 2.7 * 1.125 is 3.0375, the half width of either half of the screen.
    const float hw = 2.7f * 1.125f;
    // Pixel (540, 480) is the middle of the lower half and (540, 1440) that of the upper, so each
    // must give its own camera's position.
    expectNear(lower->screenToWorldPoint({540, 480, 0}), {0, 10, 0});
    expectNear(upper->screenToWorldPoint({540, 1440, 0}), {0, 30, 0});
    // The lower camera's bottom-left corner is the screen's; the upper one is turned upside down.
    expectNear(lower->viewportToWorldPoint({0, 0, 0}), {-hw, 7.3f, 0});
    // The half turn sends the corner offset (-3.0375, -2.7) to (3.0375, 2.7), which from (0, 30)
    // gives y = 32.7.
    expectNear(upper->viewportToWorldPoint({0, 0, 0}), {hw, 32.7f, 0});
    expectNear(upper->screenToWorldPoint({0, 960, 0}), {hw, 32.7f, 0});
    FloatRect px = upper->pixelRect();
    EXPECT_EQ(px, (FloatRect{0, 960, 1080, 960}));
}

// Follows one scene through switching cameras off and on. An untagged camera created first must
// not win, and a disabled component and an inactive object are both passed over.
TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    SceneHarness h;
    Camera *first = nullptr, *second = nullptr;
    h.load([&](Scene& s) {
        addCamera(s, "Untagged", {}, "Untagged");
        first = &addCamera(s, "A", {});
        second = &addCamera(s, "B", {});
        addCamera(s, "Copy", {}, "EditorOnly");
    });
    Scene& s = h.scene();
    EXPECT_EQ(Camera::main(s), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(s), second);
    second->object().setActive(false);
    EXPECT_EQ(Camera::main(s), nullptr);
    first->setEnabled(true);
    // The choice is made anew on each call, so the earlier camera takes over again as soon as it
    // is enabled.
    EXPECT_EQ(Camera::main(s), first);
}

TEST(Camera, AllCamerasComeInDepthThenCreationOrder) {
    SceneHarness h;
    Camera *a = nullptr, *b = nullptr, *c = nullptr;
    h.load([&](Scene& s) {
        a = &addCamera(s, "A", {});
        b = &addCamera(s, "B", {});
        c = &addCamera(s, "C", {});
    });
    b->depth = -1;
    // B leads through its lower depth; A and C share the default depth, so their creation order
    // decides.
    EXPECT_EQ(Camera::allCameras(h.scene()), (std::vector<Camera*>{b, a, c}));
    a->setEnabled(false);
    EXPECT_EQ(Camera::allCameras(h.scene()), (std::vector<Camera*>{b, c}));
}

// Needs no scene, since the mask is plain camera state. Bits 8 and 10 give 1280, and taking 8 out
// leaves 1024.
TEST(Camera, LayersDrawnFollowTheCullingMask) {
    Camera cam;
    cam.cullingMask = 0;
    cam.addLayer(8);
    cam.addLayer(10);
    cam.removeLayer(8);
    EXPECT_FALSE(cam.drawsLayer(8));
    EXPECT_TRUE(cam.drawsLayer(10));
    EXPECT_FALSE(cam.drawsLayer(0));
    EXPECT_FALSE(cam.drawsLayer(40));
    EXPECT_EQ(cam.cullingMask, 1u << 10);
}

}  // namespace
}  // namespace gloom

// Canvas scaling and rect placement on different screens.

#include <cmath>

#include "UiFixture.h"

namespace gloom {
namespace {

using test::UiFixture;

// Allows 0.01 on each side, as scale factors such as the root of 1.25 do not divide evenly.
void expectRect(const FloatRect& r, FloatRect want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 0.01) << what;
    EXPECT_NEAR(r.y, want.y, 0.01) << what;
    EXPECT_NEAR(r.width, want.width, 0.01) << what;
    EXPECT_NEAR(r.height, want.height, 0.01) << what;
}

// A screen, the canvas settings, and the scale and canvas size they must give. The size is the
// screen divided by the scale.
struct ScaleCase {
    int w, h;
    Canvas::ScreenMatchMode mode;
    float match;
    float scale;
    Vec2 size;
};

TEST_F(UiFixture, CanvasScalesTheReferenceResolutionToTheScreen) {
    // On 1080 x 2400 the width asks for a scale of 1 and the height for 1.25. A match of 0.5 takes
    // their geometric mean, the root of 1.25, so the width is 1080 / 1.118 = 966. Expand takes the
    // smaller scale and Shrink the larger. A match of 0 follows the width alone.
    const ScaleCase cases[] = {
        {1080, 1920, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1, {1080, 1920}},
        {540, 960, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.5f, {1080, 1920}},
        {1080, 2400, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f), {965.9813f, 2146.6252f}},
        {1080, 2400, Canvas::ScreenMatchMode::Expand, 0.5f, 1, {1080, 2400}},
        {1080, 2400, Canvas::ScreenMatchMode::Shrink, 0.5f, 1.25f, {864, 1920}},
        {2160, 1920, Canvas::ScreenMatchMode::MatchWidthOrHeight, 0, 2, {1080, 960}},
    };
    build({});
    for (const ScaleCase& c : cases) {
        // The canvas is read right after the change, with no step between, so its scale must
        // follow the input's screen size at once.
        h.engine().input().setScreenSize(c.w, c.h);
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01) << c.w << "x" << c.h;
    }
}

TEST_F(UiFixture, AnchoredPanelsKeepTheirCornerOnEveryScreen) {
    RectTransform *panel = nullptr, *inner = nullptr;
    build([&](Scene&, SceneObject& c) {
        SceneObject& p = c.createChild("Panel");
        panel = &p.addComponent<RectTransform>();
        panel->set({1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});  // top-right corner
        SceneObject& i = p.createChild("Inner");
        inner = &i.addComponent<RectTransform>();
        inner->stretch(10);
    });
    // The right edge is 1080 - 20 = 1060 and the top 1920 - 30 = 1890; taking off the size gives
    // 860 and 1790.
    expectRect(panel->screenRect(), {860, 1790, 200, 100}, "panel 1080x1920");
    expectRect(inner->screenRect(), {870, 1800, 180, 80}, "inner 1080x1920");
    h.engine().input().setScreenSize(540, 960);
    expectRect(panel->screenRect(), {430, 895, 100, 50}, "panel 540x960");
    expectRect(inner->screenRect(), {435, 900, 90, 40}, "inner 540x960");
    EXPECT_NEAR(inner->width(), 180, 1e-3);  // canvas units do not change
    inner->setWidth(100);
    // With stretched anchors sizeDelta is the difference from the parent's width: 100 - 200 =
    // -100.
    EXPECT_NEAR(inner->sizeDelta.x, -100, 1e-3);
    EXPECT_NEAR(inner->width(), 100, 1e-3);
}

TEST_F(UiFixture, ScaleAndRotationTurnAboutThePivotAndReachTheChildren) {
    RectTransform *parent = nullptr, *child = nullptr;
    build([&](Scene&, SceneObject& c) {
        parent = &box(c, "Parent", {540, 960}, {400, 400});
        SceneObject& k = parent->object().createChild("Child");
        child = &k.addComponent<RectTransform>();
        child->set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100});
    });
    parent->object().transform().setLocalScale({0.5f, 0.5f, 1});
    // The parent's scale halves both offset and size: the centre is at 540 + 50 = 590, and 25 less
    // is 565.
    expectRect(child->screenRect(), {565, 935, 50, 50}, "scaled");
    parent->object().transform().setLocalEulerAngles({0, 0, 90});
    // A positive quarter turn is anticlockwise, so the offset of 50 to the right becomes 50 up.
    expectRect(child->screenRect(), {515, 985, 50, 50}, "turned");

    Vec2 local;
    // The point is the turned child's centre, which is the origin of its local space.
    ASSERT_TRUE(child->screenPointToLocal({540, 1010}, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // The child now spans y 985..1035, so these two points lie on either side of its top edge.
    EXPECT_TRUE(child->containsScreenPoint({540, 1030}));
    EXPECT_FALSE(child->containsScreenPoint({540, 1040}));

    RectTransform* strip = child;  // a rect inside the turned parent, and one beside it
    RectTransform& page = box(parent->object(), "Page", {200, 300}, {10, 10});
    // Both rects share the scaled and turned parent, so the result is in unscaled units: (0, 100)
    // less the strip's (100, 0).
    Vec2 inStrip = page.positionIn(*strip);
    EXPECT_NEAR(inStrip.x, -100, 1e-3);  // parent space (200, 300) is (0, 100) from the parent's centre
    EXPECT_NEAR(inStrip.y, 100, 1e-3);

    parent->object().transform().setLocalScale({0, 0, 1});  // how panels are hidden by scale
    // A scale of zero cannot be undone, so no local point exists and the call has to report that.
    EXPECT_FALSE(child->screenPointToLocal({540, 960}, local));
}

TEST_F(UiFixture, AnchoredPositionIsTheTransformsLocalPosition) {
    RectTransform* r = nullptr;
    build([&](Scene&, SceneObject& c) { r = &box(c, "R", {100, 200}, {10, 10}); });
    EXPECT_EQ(r->object().transform().localPosition(), (Vec3{100, 200, 0}));
    // The two are one value seen from both sides: x and y written here come back as the anchored
    // position, which has no z.
    r->object().transform().setLocalPosition({300, 400, 5});
    EXPECT_EQ(r->anchoredPosition(), (Vec2{300, 400}));
    expectRect(r->canvasRect(), {295, 395, 10, 10}, "moved by its transform");
}

}  // namespace
}  // namespace gloom

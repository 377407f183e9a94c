#include <gtest/gtest.h>

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldCanvasRenderer.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

using test::SceneHarness;

// A bar of 100 x 20 canvas units at a hundredth of a unit each: one world unit by a fifth, centred on
// its object, half filled from the left.
struct WorldBar {
    SceneHarness h;
    SceneObject* holder = nullptr;
    UiImage* bar = nullptr;
    WorldBar() {
        h.engine().input().setScreenSize(1080, 1920);  // the camera's default view: 192 pixels a unit
        h.load([&](Scene& s) {
            s.createObject("Main Camera").addComponent<Camera>();
            holder = &s.createObject("Wall");
            holder->transform().setPosition({1, 2, 0});
            SceneObject& c = holder->createChild("energy");
            c.transform().setLocalScale({0.01f, 0.01f, 1});
            auto& canvas = c.addComponent<Canvas>();
            canvas.renderMode = Canvas::RenderMode::WorldSpace;
            canvas.worldSize = {100, 20};
            c.addComponent<WorldCanvasRenderer>();
            SceneObject& b = c.createChild("bar");
            b.addComponent<RectTransform>().stretch();
            bar = &b.addComponent<UiImage>();
            bar->type = UiImage::Type::Filled;
            bar->fillMethod = UiImage::FillMethod::Horizontal;
            bar->setFillAmount(0.5f);
        });
        h.step();
    }
    DrawList world() {
        DrawList list;
        list.width = 1080;
        list.height = 1920;
        h.scene().system<RenderSystem>().appendDrawItems(list);
        return list;
    }
};

// The pixel box around the bar's triangles in a draw list.
struct Box {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
};
Box barBox(const DrawList& list, Color barColour) {
    Box b;
    for (const DrawItem& item : list.items) {
        if (item.vertices.empty() || item.vertices[0].color != barColour) continue;
        for (const DrawVertex& v : item.vertices) {
            b.x0 = std::min(b.x0, v.position.x), b.x1 = std::max(b.x1, v.position.x);
            b.y0 = std::min(b.y0, v.position.y), b.y1 = std::max(b.y1, v.position.y);
        }
    }
    return b;
}

TEST(WorldCanvas, IsDrawnByTheCameraWhereItsObjectIs) {
    WorldBar w;
    const Box b = barBox(w.world(), w.bar->color);
    // World x from 0.5 to 1 (the filled half), y from 1.9 to 2.1; the view is centred on the origin.
    EXPECT_NEAR(b.x0, 540 + 0.5f * 192, 0.1f);
    EXPECT_NEAR(b.x1, 540 + 1.0f * 192, 0.1f);
    EXPECT_NEAR(b.y0, 960 - 2.1f * 192, 0.1f);
    EXPECT_NEAR(b.y1, 960 - 1.9f * 192, 0.1f);

    // It moves and turns with its object, is not part of the screen overlay and takes no touches.
    w.holder->transform().setLocalEulerAngles({0, 0, 90});
    const Box turned = barBox(w.world(), w.bar->color);
    EXPECT_GT(turned.y1 - turned.y0, 2 * (turned.x1 - turned.x0));
    DrawList overlay;
    w.h.scene().system<UiSystem>().appendDrawItems(overlay);
    EXPECT_TRUE(overlay.items.empty());
    EXPECT_TRUE(w.h.scene().system<UiSystem>().canvases().empty());
    EXPECT_EQ(w.h.scene().system<UiSystem>().raycast({540 + 0.8f * 192, 960 + 2 * 192}), nullptr);
}

TEST(WorldCanvas, OutOfViewItIsCulled) {
    WorldBar w;
    w.holder->transform().setPosition({0, 100, 0});
    const Box b = barBox(w.world(), w.bar->color);
    EXPECT_GT(b.x0, b.x1);  // nothing drawn
}

}  // namespace
}  // namespace gloom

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

TEST(WorldCanvas, IsDrawnByTheCameraWhereItsObjectIs) {
    WorldBar w;
    DrawList list = w.world();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const DrawItem& item : list.items) {
        if (item.vertices.empty() || item.vertices[0].color != w.bar->color) continue;
        for (const DrawVertex& v : item.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
    }
    // World x from 0.5 to 1 (the filled half), y from 1.9 to 2.1; the view is centred on the origin.
    EXPECT_NEAR(x0, 540 + 0.5f * 192, 0.1f);
    EXPECT_NEAR(x1, 540 + 1.0f * 192, 0.1f);
    EXPECT_NEAR(y0, 960 - 2.1f * 192, 0.1f);
    EXPECT_NEAR(y1, 960 - 1.9f * 192, 0.1f);

    // It moves and turns with its object, is not part of the screen overlay and takes no touches.
    w.holder->transform().setLocalEulerAngles({0, 0, 90});
    DrawList turned = w.world();
    bool tall = false;
    for (const DrawItem& item : turned.items) {
        if (item.vertices.empty() || item.vertices[0].color != w.bar->color) continue;
        float ix0 = 1e9f, ix1 = -1e9f, iy0 = 1e9f, iy1 = -1e9f;
        for (const DrawVertex& v : item.vertices) {
            ix0 = std::min(ix0, v.position.x), ix1 = std::max(ix1, v.position.x);
            iy0 = std::min(iy0, v.position.y), iy1 = std::max(iy1, v.position.y);
        }
        tall = iy1 - iy0 > 2 * (ix1 - ix0);
    }
    EXPECT_TRUE(tall);
    DrawList overlay;
    w.h.scene().system<UiSystem>().appendDrawItems(overlay);
    EXPECT_TRUE(overlay.items.empty());
    EXPECT_TRUE(w.h.scene().system<UiSystem>().canvases().empty());
    EXPECT_EQ(w.h.scene().system<UiSystem>().raycast({540 + 0.8f * 192, 960 + 2 * 192}), nullptr);
}

TEST(WorldCanvas, OutOfViewItIsCulled) {
    WorldBar w;
    w.holder->transform().setPosition({0, 100, 0});
    for (const DrawItem& item : w.world().items) {
        EXPECT_TRUE(item.vertices.empty() || item.vertices[0].color != w.bar->color);
    }
}

}  // namespace
}  // namespace gloom

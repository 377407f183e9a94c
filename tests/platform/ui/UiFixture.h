#pragma once
// A scene with one canvas on a chosen screen, helpers to place rects, and finger gestures.

#include <gtest/gtest.h>

#include <functional>

#include "platform/object/SceneObject.h"
#include "platform/scene/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneHarness.h"

namespace gloom::test {

struct UiScene {
    SceneHarness h;
    Canvas* canvas = nullptr;

    // Loads a scene holding the canvas "Canvas"; `fill` adds the interface under it.
    void build(std::function<void(Scene&, SceneObject& canvasObject)> fill, int width = 1080, int height = 1920) {
        h.engine().input().setScreenSize(width, height);
        h.load([&](Scene& s) {
            SceneObject& c = s.createObject("Canvas");
            canvas = &c.addComponent<Canvas>();
            if (fill) fill(s, c);
        });
    }
    UiSystem& ui() { return h.scene().system<UiSystem>(); }

    // A rect anchored at its parent's bottom-left corner, its centre at `centre`.
    static RectTransform& box(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size) {
        SceneObject& o = parent.createChild(name);
        auto& rt = o.addComponent<RectTransform>();
        rt.set({0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        return rt;
    }

    void press(Vec2 p, int finger = 0) {
        h.engine().input().pressFinger(finger, p);
        h.step();
    }
    void move(Vec2 p, int finger = 0) {
        h.engine().input().moveFinger(finger, p);
        h.step();
    }
    void release(Vec2 p, int finger = 0) {
        h.engine().input().releaseFinger(finger, p);
        h.step();
    }
    void tap(Vec2 p) {
        h.tap(p.x, p.y);
        h.step(1.0f / 60.0f, 2);
    }
};

struct UiFixture : ::testing::Test, UiScene {};

}  // namespace gloom::test

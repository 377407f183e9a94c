/*
 * Sets up a few tagged objects and a component that writes a ready line at start and one line for
 * each frame in which a tap begins.
 */
#include "content/scenes/DemoScene.h"

#include <cstdio>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

namespace {

class DemoTapLogger : public Component {
public:
    void start() override { scene().log().info("demo: ready"); }
    void update() override {
        if (!scene().input().primaryDown()) return;
        Vec2 p = scene().input().primaryPosition();
        char line[96];
        // Positions are rounded to whole numbers, and snprintf cuts the text to the buffer's size
        // rather than overrun it.
        std::snprintf(line, sizeof line, "demo: tap at %.0f,%.0f", p.x, p.y);
        scene().log().info(line);
        ++taps;
    }
    int taps = 0;
};

}  // namespace

void buildDemoScene(Scene& scene) {
    scene.createObject("DemoLogger").addComponent<DemoTapLogger>();
    for (int i = 0; i < 3; ++i) {
        SceneObject& coin = scene.createObject("Coin");
        // The three coins stand at x 0, 1 and 2, all at height 2.
        coin.setTag("Coin");
        coin.transform().setPosition({static_cast<float>(i), 2.0f, 0});
    }
    scene.createObject("Key").setTag("Key");
}

}  // namespace gloom

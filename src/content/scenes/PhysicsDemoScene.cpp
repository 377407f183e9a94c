/*
 * Sets up the blob's body and jump control without the run's manager, so jumping can be tried
 * alone. A press goes from Input through DemoTapForwarder to PullAndRelease, which is given a
 * function that turns screen pixels into world units.
 */
#include "content/scenes/PhysicsDemoScene.h"

#include <memory>

#include "core/PullAndRelease.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SoftBody.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "world/PlayerFeatures.h"

namespace gloom {

namespace {

constexpr float kViewWidth = 6.0f;
constexpr float kViewBottom = -1.0f;

// Hands every new press of the primary pointer to the blob's jump control.
class DemoTapForwarder : public Component {
public:
    Ref<PullAndRelease> pull;
    void update() override {
        if (!pull || !scene().input().primaryDown()) return;
        // Tap() takes no argument, so the position has to be stored first.
        pull->inputPos = scene().input().primaryPosition();
        pull->Tap();
    }
};

SceneObject& wall(Scene& scene, const char* name, Vec2 at, Vec2 size) {
    SceneObject& o = scene.createObject(name);
    o.transform().setPosition({at.x, at.y, 0});
    o.addComponent<Collider2D>().setBox(size);
    return o;
}

}  // namespace

void buildPhysicsDemoScene(Scene& scene) {
    scene.system<PhysicsWorld>().setGravity({0, -9.81f});
    // The floor's top lies at y = 0 (-0.5 plus half of 1), and the walls' inner faces at x = -3
    // and 3, the edges of the view.
    wall(scene, "Floor", {0, -0.5f}, {8, 1});
    wall(scene, "WallLeft", {-3.5f, 6}, {1, 14});
    wall(scene, "WallRight", {3.5f, 6}, {1, 14});

    SceneObject& player = scene.createObject("Player");
    player.setTag("Arm");
    player.transform().setPosition({0, 0.55f, 0});
    player.addComponent<SoftBody>();
    player.addComponent<SoftBodySpriteLink>();
    player.addComponent<PlayerFeatures>();
    auto& pull = player.addComponent<PullAndRelease>();
    Input& input = scene.input();
    pull.screenToWorld = [&input](Vec2 screen) {
        // A width of 0 counts as 1 to avoid dividing by zero. At 600 pixels wide, a pixel is 0.01
        // units, so (300, 100) becomes (0, 0).
        const float unitsPerPixel = kViewWidth / static_cast<float>(input.screenWidth() > 0 ? input.screenWidth() : 1);
        return Vec2{-kViewWidth * 0.5f + screen.x * unitsPerPixel, kViewBottom + screen.y * unitsPerPixel};
    };
    scene.createObject("TapForwarder").addComponent<DemoTapForwarder>().pull = Ref<PullAndRelease>(pull);
}

}  // namespace gloom

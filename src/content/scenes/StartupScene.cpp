#include "content/scenes/StartupScene.h"

#include "content/screens/UiKit.h"
#include "frontend/SplashManager.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "world/Tutorial.h"

namespace gloom {

using namespace ui;

void buildStartupScene(Scene& scene) {
    Scene::BuildScope scope(scene);
    // A launch after a game killed mid-tutorial gets the player's own look back.
    if (auto* profile = scene.engine().tryService<ProfileStore>()) Tutorial::putBackChosenLook(*profile);
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& cam = camera.addComponent<Camera>();
    cam.backgroundColor = kHome.ink;

    UiKit kit(scene);
    SceneObject& canvas = kit.canvas("Canvas", 0, true);
    kit.image(canvas, "logo", "Player/1", kCentre, {0, 160}, {360, 360}).preserveAspect = true;
    UiKit::label(canvas, "title", kCentre, {0, -120}, {900, 160}, 120, kHome.text, TextAlign::MiddleCenter, true).text =
        "GLOOMHOP";

    scene.createObject("SplashManager").addComponent<SplashManager>();
}

}  // namespace gloom

/*
 * Builds a small scene with a camera, a canvas showing a picture and the title on an ink
 * background, and an object carrying the SplashManager.
 */
#include "content/StartupScene.h"

#include "content/ShopContent.h"
#include "frontend/SplashManager.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

using namespace home;

void buildStartupScene(Scene& scene) {
    // Lives to the end of the function, so everything below is created inside the scope.
    Scene::BuildScope scope(scene);
    SceneObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& cam = camera.addComponent<Camera>();
    cam.backgroundColor = kInk;

    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    // Added before the children, whose anchors refer to this rect.
    canvas.addComponent<RectTransform>();
    image(canvas, "logo", "Player/1", {0.5f, 0.5f}, {0, 160}, {360, 360}).preserveAspect = true;
    label(canvas, "title", {0.5f, 0.5f}, {0, -120}, {900, 160}, 120, kText, TextAlign::MiddleCenter, true).text =
        "GLOOMHOP";

    scene.createObject("SplashManager").addComponent<SplashManager>();
}

}  // namespace gloom

#include "content/scenes/StartupScene.h"

#include "content/screens/UiKit.h"
#include "frontend/SplashManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTracks.h"
#include "world/Tutorial.h"

namespace gloom {

using namespace ui;

namespace {

// The name shows: the blob drops in with a squash, the title rises into place under it, and at the end
// the start-up flow wakes and hands over to the home.
void addSplashShow(SceneObject& canvas, SceneObject& logo, SceneObject& title, SceneObject& flow) {
    auto& show = canvas.addComponent<Animation>();
    show.unscaledTime = true;  // about a second whatever the time scale
    AnimationClip clip("SplashShow", kSplashSeconds);
    const float y = logo.transform().localPosition().y;
    clip.add(AnimationTrack::positionY(
        "logo", AnimationCurve::smoothPoints({{0, y + 420}, {0.32f, y - 18}, {0.44f, y + 8}, {0.55f, y}})));
    clip.add(AnimationTrack::scaleY(
        "logo", AnimationCurve::smoothPoints({{0, 1.1f}, {0.3f, 1.05f}, {0.36f, 0.82f}, {0.48f, 1.04f}, {0.6f, 1}})));
    clip.add(AnimationTrack::scaleX(
        "logo", AnimationCurve::smoothPoints({{0, 0.9f}, {0.3f, 0.95f}, {0.36f, 1.16f}, {0.48f, 0.97f}, {0.6f, 1}})));
    const float ty = title.transform().localPosition().y;
    clip.add(
        AnimationTrack::positionY("title", AnimationCurve::smoothPoints({{0, ty - 60}, {0.3f, ty - 60}, {0.7f, ty}})));
    clip.add(UiTracks::canvasGroupAlpha("title", AnimationCurve::smoothPoints({{0, 0}, {0.3f, 0}, {0.7f, 1}})));
    Ref<SceneObject> starter(flow);
    clip.addEvent(kSplashSeconds, [starter] {
        if (starter) starter->setActive(true);
    });
    show.addClip(std::move(clip));
    show.playAutomatically = true;
}

}  // namespace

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
    UiImage& logo = kit.image(canvas, "logo", "Player/1", kCentre, {0, 160}, {360, 360});
    logo.preserveAspect = true;
    Text& title =
        UiKit::label(canvas, "title", kCentre, {0, -120}, {900, 160}, 120, kHome.text, TextAlign::MiddleCenter, true);
    title.text = "GLOOMHOP";
    title.object().addComponent<CanvasGroup>().alpha = 0;

    // The start-up flow waits for the name to show.
    SceneObject& flow = scene.createObject("SplashManager");
    flow.addComponent<SplashManager>();
    flow.setActive(false);
    addSplashShow(canvas, logo.object(), title.object(), flow);
}

}  // namespace gloom

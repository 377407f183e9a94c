/*
 * Builds the canvas once and leaves what moves or changes to two components: an Animation that
 * loops the blob's hop and a LoadingManager that receives the three progress texts. The texts
 * start at "0%", so the screen reads sensibly before the first progress arrives.
 */
#include "content/scenes/LoadingScene.h"

#include "content/screens/UiKit.h"
#include "frontend/LoadingManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"

namespace gloom {

using namespace ui;

void buildLoadingScene(Scene& scene) {
    UiKit kit(scene);
    SceneObject& canvas = kit.canvas("loadingCanvas", 0);
    UiKit::cover(canvas, "background", kBackground);

    // The blob hops while it waits.
    SceneObject& hop = canvas.createChild("blob");
    UiKit::place(hop, kCentre, {0, 380}, {340, 360});
    kit.icon(hop, "look", "Player/1", kCentre, {0, 0}, 340);
    AnimationClip bounce("Hop", 0.9f, WrapMode::Loop);
    // The first and last keys are equal and the last sits at the clip's 0.9 s, so the loop
    // restarts without a jump. The heights are positions, not offsets from the 380 given above:
    // moving the blob means changing these keys too.
    bounce.add(AnimationTrack::positionY("", AnimationCurve::smoothPoints({{0, 360}, {0.45f, 460}, {0.9f, 360}})));
    bounce.add(
        AnimationTrack::scaleY("", AnimationCurve::smoothPoints({{0, 0.9f}, {0.2f, 1.05f}, {0.45f, 1}, {0.9f, 0.9f}})));
    auto& hopping = hop.addComponent<Animation>();
    hopping.addClip(std::move(bounce));
    hopping.playAutomatically = true;

    kit.label(canvas, "title", kCentre, {0, 40}, {900, 130}, 96, kGold, "Gloomhop", true);
    auto& loading = canvas.addComponent<LoadingManager>();
    Text& shadow = kit.label(canvas, "percentShadow", kCentre, {6, -156}, {700, 200}, 150,
                             Color{0.02f, 0.01f, 0.06f, 0.8f}, "0%", true);
    Text& percent = kit.label(canvas, "percent", kCentre, {0, -150}, {700, 200}, 150, kText, "0%", true);
    SceneObject& pill = kit.panel(canvas, "pill", kCentre, {0, -360}, {420, 90}, kCard, "UI/button");
    Text& small = kit.label(pill, "percentSmall", kCentre, {0, 0}, {400, 80}, 40, kSoft, "0%", true);
    // Filled in here because the manager is added before the labels exist.
    loading._texts = {Ref<Text>(percent), Ref<Text>(shadow), Ref<Text>(small)};
    kit.label(canvas, "tip", kBottom, {0, 260}, {960, 140}, 40, kSoft, Word::LoadingTip);
}

}  // namespace gloom

/*
 * Rebuilds a draw list from scratch for one frame. Each system appends after the one before, so
 * the call order is the layering: world, interface, then the diagnostics when the scene has them.
 */
#include "app/FrameDrawing.h"

#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/UiSystem.h"

namespace gloom {

void drawFrame(Scene& scene, DrawList& list, int width, int height) {
    list.clear();
    list.width = width;
    list.height = height;
    list.clearColor = Color::black();
    scene.system<RenderSystem>().appendDrawItems(list);
    scene.system<UiSystem>().appendDrawItems(list);
    if (auto* gui = scene.findSystem<ImmediateGui>()) gui->appendDrawItems(list);  // diagnostics overlays
}

}  // namespace gloom

/*
 * Gives the main camera a ReplacementShader, reusing one it already has, and overwrites its shader
 * and tag; with no main camera at start it does nothing and does not try again.
 */
#include "presentation/Minimap.h"

#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "presentation/ReplacementShader.h"

namespace gloom {

void Minimap::start() {
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    SceneObject& cam = camera->object();
    auto* replacement = cam.getComponent<ReplacementShader>();
    if (!replacement) replacement = &cam.addComponent<ReplacementShader>();
    replacement->shader = minimapShader;
    replacement->replacementTag = kShaderTag;
}

}  // namespace gloom

/*
 * Waits frame by frame until a manager is known and the object is in view, then makes one request
 * and stops updating.
 */
#include "frontend/FirstSeen.h"

#include "frontend/InformationElementsManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

namespace gloom {

void FirstSeen::start() {
    if (!manager) {
        if (Camera* cam = Camera::main(scene())) manager = cam->object().getComponent<InformationElementsManager>();
    }
}

void FirstSeen::update() {
    InformationElementsManager* hints = manager.get();
    if (!hints) return;
    const Renderer* renderer = object().getComponentInChildren<Renderer>();
    // An object with no renderer counts as in view.
    if (renderer && !renderer->isVisible()) return;
    hints->checkIfFirst(i);
    setEnabled(false);
}

}  // namespace gloom

/*
 * Creates a new dialog from the `UI` template on each call; without a template it warns and
 * returns null.
 */
#include "frontend/Dialog.h"

#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace gloom {

SceneObject* Dialog::dialog(const std::string& text) {
    (void)text;
    scene().log().info(UI.name);
    if (!UI) {
        scene().log().warning("Dialog: no dialog template");
        return nullptr;
    }
    return &scene().instantiate(UI);
}

}  // namespace gloom

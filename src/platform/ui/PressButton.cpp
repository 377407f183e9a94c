/*
 * Presses a widget from code: a Button is tried before a Toggle, and the widget's own answer is
 * returned. An unknown name or an object with neither gives false.
 */
#include "platform/ui/PressButton.h"

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace gloom {

bool pressButton(SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    if (auto* b = object.getComponent<Button>()) return b->press();
    if (auto* t = object.getComponent<Toggle>()) return t->press();
    return false;
}

bool pressButton(Scene& scene, std::string_view objectName) {
    SceneObject* o = scene.find(objectName);
    return o && pressButton(*o);
}

}  // namespace gloom

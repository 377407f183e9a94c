#pragma once
// Presses the button (or flips the toggle) of an object as a user's click would: nothing happens when
// the object is inactive or the widget is not interactable. Used by scripted runs (--press T@NAME).

#include <string_view>

namespace gloom {

class Scene;
class SceneObject;

bool pressButton(SceneObject& object);
bool pressButton(Scene& scene, std::string_view objectName);  // the first active object of that name

}  // namespace gloom

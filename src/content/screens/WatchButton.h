#pragma once
// A button that asks to watch a kept replay (WatchRequest): the play mark and its words from the word
// table, which shrink to one line. The result panel's "Watch" (the run just played) and the home
// screen's "Best run".

#include <string>

#include "frontend/WatchRequest.h"
#include "platform/object/Vector.h"

namespace gloom {

class Button;
class SceneObject;
class UiKit;

Button& addWatchButton(UiKit& kit, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       Color color, WatchRequest::Run run);

}  // namespace gloom

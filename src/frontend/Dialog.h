#pragma once
// Spawns a dialog: dialog(text) logs the dialog template's name and places a copy of it in the scene.
// The text is not used: the template carries its own words.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Template.h"

namespace gloom {

class Dialog : public Component {
public:
    Template UI;  // the dialog

    // The copy, or null when no template is set.
    SceneObject* dialog(const std::string& text);
};

}  // namespace gloom

#pragma once
// Fades and locks a whole branch of the interface: `alpha` multiplies the drawing of everything under
// it, `interactable` false makes the widgets under it ignore the user (they still block touches), and
// `blocksRaycasts` false lets touches pass through the branch to what lies beneath.

#include "platform/object/Component.h"

namespace gloom {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // groups above this one do not apply to its branch
};

}  // namespace gloom

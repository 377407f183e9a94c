/*
 * Registers with the UiSystem as an arranger, and fit() sets the rect to its preferred size on the
 * chosen axes.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace gloom {

void ContentSizeFitter::awake() {
    scene().system<UiSystem>().addArranger(*this);
}

void ContentSizeFitter::fit() {
    RectTransform* rt = object().getComponent<RectTransform>();
    if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
    // Both axes are measured before either is changed, so the new width does not affect the height
    // applied here.
    Vec2 want = LayoutGroup::preferredSizeOf(*rt);
    if (horizontalFit == FitMode::PreferredSize) rt->setWidth(want.x);
    if (verticalFit == FitMode::PreferredSize) rt->setHeight(want.y);
}

}  // namespace gloom

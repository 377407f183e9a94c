/*
 * Keeps the button's visibility and caption in step with the scene's first BestRunGhost, which is
 * looked up afresh on each call, so no pointer to it is held; without a ghost the caption reads
 * off.
 */
#include "content/screens/GhostSwitch.h"

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "world/BestRunGhost.h"

namespace gloom {

BestRunGhost* GhostSwitch::ghost() const {
    auto ghosts = scene().findComponents<BestRunGhost>();
    return ghosts.empty() ? nullptr : ghosts.front();
}

void GhostSwitch::onEnable() {
    refresh();
}

void GhostSwitch::toggle() {
    if (BestRunGhost* g = ghost()) g->setShown(!g->shown());
    refresh();
}

void GhostSwitch::refresh() {
    BestRunGhost* g = ghost();
    if (SceneObject* b = button.get()) b->setActive(g && g->available());
    if (Text* t = caption.get()) t->text = g && g->shown() ? kOn : kOff;
}

}  // namespace gloom

/*
 * Moves its object toward the player in each frame in which a magnet applies, using the player
 * found once in start. When start finds none, the component disables itself and logs a warning.
 */
#include "core/MagnetAttraction.h"

#include "core/PlayerManager.h"
#include "core/RunEffects.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"

namespace gloom {

void MagnetAttraction::start() {
    SceneObject* playerObject = scene().find("Player");
    PlayerManager* manager = playerObject ? playerObject->getComponent<PlayerManager>() : nullptr;
    if (!manager) {
        setEnabled(false);
        scene().log().warning("The script has been disabled due to a Null reference about player or superpower");
        return;
    }
    player = manager;
}

void MagnetAttraction::update() {
    PlayerManager* p = player.get();
    if (!p) return;  // the player is gone (game over)
    const RunEffects* effects = RunEffects::of(scene());
    // Each player flag pulls only its own tag, while pickupsAttracted pulls the object whatever
    // its tag.
    const bool pulled = (p->attraction && object().compareTag("Explosion")) ||
                        (p->coinAttraction && object().compareTag("Coin")) || (effects && effects->pickupsAttracted);
    if (!pulled) return;
    Transform& me = transform();
    // With time at 8 the speed is 2 units per scaled second.
    me.setPosition(moveTowards(me.position(), p->transform().position(), time * 0.25f * scene().time().deltaTime()));
}

}  // namespace gloom

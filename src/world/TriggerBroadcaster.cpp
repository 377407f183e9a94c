/*
 * Logs and records every trigger entry, then, unless the gate is unset or gone, hands this button
 * to the gate before playing the sound found on the gate's object.
 */
#include "world/TriggerBroadcaster.h"

#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "world/TriggerManager.h"

namespace gloom {

void TriggerBroadcaster::onTriggerEnter(Collider2D& /*other*/) {
    scene().log().info("Trigger!");
    triggered = true;
    TriggerManager* gate = triggerManager.get();
    if (!gate || gate->isGone()) return;
    gate->triggerCallback(*this);
    if (AudioSource* sound = gate->object().getComponent<AudioSource>()) sound->play();
}

}  // namespace gloom

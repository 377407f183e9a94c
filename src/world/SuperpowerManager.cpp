/*
 * Runs one superpower picked by the stored player look. A press carries it out at once, locks the
 * button and starts the recharge routine, whose ticks fill the image and unlock the button near
 * the end. Timed powers switch an effect on and leave a second routine to switch it off; the
 * others act once on the blob or the ghosts. Repulsion, freeze and attraction reach the rest of
 * the run through the scene's RunEffects.
 */
#include "world/SuperpowerManager.h"

#include "core/CameraFollow.h"
#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "core/RunEffects.h"
#include "core/WaitRoom.h"
#include "platform/physics/SoftBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "world/GhostManager.h"

namespace gloom {

UiImage* SuperpowerManager::ownImage() const {
    return object().getComponent<UiImage>();
}

// The button on this object comes first; the linked one stands in when there is none.
Button* SuperpowerManager::ownButton() const {
    if (Button* own = object().getComponent<Button>()) return own;
    return button.get();
}

void SuperpowerManager::start() {
    ProfileStore* profile = scene().engine().tryService<ProfileStore>();
    i = profile ? profile->getInt("Player", 0) : 0;
    // An index without an entry locks the button but leaves this component enabled; an entry that
    // is empty hides everything below instead.
    if (i < 0 || i >= static_cast<int>(superpowerSprites.size())) {
        if (Button* b = ownButton()) b->interactable = false;
        return;
    }
    if (const SpriteRef& icon = superpowerSprites[static_cast<std::size_t>(i)]) {
        if (sprite) sprite->sprite = icon;
        return;
    }
    setEnabled(false);
    if (sprite) sprite->setEnabled(false);
    if (exa) exa->setEnabled(false);
    if (UiImage* image = ownImage()) image->setEnabled(false);
}

void SuperpowerManager::activeSuperPower() {
    perform();
    if (button) button->interactable = false;
    // The button unlocks before the 35 seconds are over, so an earlier recharge may still be
    // running; its late ticks would unlock the button again right after this press.
    stopRoutine(recharge_);
    recharge_ = startRoutine(WaitRoom::waitForSeconds(RECHARGE, WaitRoom::OnTick{[this](float e) { recharge(e); }}));
}

// At 34 seconds 100 hundredths are left and 1.00 is not below 1; at 34.01 the rounded 99 gives
// 0.99 and the button opens.
bool SuperpowerManager::rechargeReady(float elapsed) {
    const float r = roundHalfEven((RECHARGE - elapsed) * 100.0f);
    return r / 100.0f < 1.0f;
}

bool SuperpowerManager::recharging() const {
    return isRoutineRunning(recharge_);
}

void SuperpowerManager::recharge(float elapsed) {
    if (UiImage* image = ownImage()) image->setFillAmount(elapsed / RECHARGE);
    if (rechargeReady(elapsed) && button) button->interactable = true;
}

// Looks without a case do nothing here, though the press still starts the recharge. The longest
// timed power lasts 15 seconds, well short of the 34 the button stays locked, so its end routine
// does not cut off the effect of a later press.
void SuperpowerManager::perform() {
    switch (i) {
        case 1:
            if (repulsion) repulsion->play();
            setGhostRepulsion(true);
            startRoutine(
                WaitRoom::waitForSeconds(REPULSION_TIME, WaitRoom::OnDone{[this](bool) { setGhostRepulsion(false); }}));
            break;
        case 2:
            jumpAhead();
            break;
        case 3:
            setFreeze(true);
            startRoutine(WaitRoom::waitForSeconds(FREEZE_TIME, WaitRoom::OnDone{[this](bool) { setFreeze(false); }}));
            break;
        case 4:
            changeGhosts();
            break;
        case 5:
            setAttraction(true);
            startRoutine(
                WaitRoom::waitForSeconds(ATTRACTION_TIME, WaitRoom::OnDone{[this](bool) { setAttraction(false); }}));
            break;
        case 6:
            addExplosions();
            break;
        case 7:
            slowMotion(true);
            startRoutine(
                WaitRoom::waitForSeconds(SLOW_MOTION_TIME, WaitRoom::OnDone{[this](bool) { slowMotion(false); }}));
            break;
        default:
            break;
    }
}

// The timed superpowers keep their flags and act on the whole run through its effects.
void SuperpowerManager::setGhostRepulsion(bool on) {
    ghostRepulsion = on;
    scene().system<RunEffects>().ghostsRepelled = on;
    if (!on && repulsion) repulsion->stop();
}

void SuperpowerManager::setFreeze(bool on) {
    freeze = on;
    scene().system<RunEffects>().setFrozen(on);
}

void SuperpowerManager::setAttraction(bool on) {
    attraction = on;
    scene().system<RunEffects>().pickupsAttracted = on;
    if (attractionEffect) {
        if (on) {
            attractionEffect->play();
        } else {
            attractionEffect->stop();
        }
    }
}

void SuperpowerManager::jumpAhead() {
    SceneObject* blob = player.get();
    if (!blob) return;
    // Read before the body moves, so the transform ends 20 units up even if moving the body shifts
    // it too.
    Vec3 p = blob->transform().position();
    p.y += JUMP_AHEAD;
    // The blob's point masses carry its place; a plain object moves by its transform.
    if (SoftBody* body = blob->getComponent<SoftBody>()) {
        Vec2 centre = body->position();
        body->setPosition({centre.x, centre.y + JUMP_AHEAD});
    }
    blob->transform().setPosition(p);
}

void SuperpowerManager::changeGhosts() {
    // Tagged objects without a GhostManager are passed over.
    for (SceneObject* o : scene().findWithTag("BrickDeath")) {
        if (GhostManager* ghost = o->getComponent<GhostManager>()) ghost->change();
    }
}

void SuperpowerManager::addExplosions() {
    SceneObject* blob = player.get();
    if (!blob) return;
    if (PlayerManager* pm = blob->getComponent<PlayerManager>()) pm->increasePoint(1, EXPLOSIONS);
}

void SuperpowerManager::slowMotion(bool on) {
    // The run keeps its own time scale: 0.5 while the slow motion lasts, then 1.3 (1.05 in two-player
    // mode); a panel holding the run still keeps it at 0 until it closes. Once the run is over the
    // result screen keeps the scale it has.
    PlayerManager* pm = player ? player->getComponent<PlayerManager>() : nullptr;
    if (pm && !pm->ended()) {
        pm->slowMotion = on;
        pm->restoreTimeScale();
    }
    // The camera is outside the test above, so its zoom is undone even when the run ended during
    // the slow motion.
    if (Camera* camera = Camera::main(scene())) {
        if (CameraFollow* follow = camera->object().getComponent<CameraFollow>()) follow->zoomAndFollow(on);
    }
}

}  // namespace gloom

/*
 * Chases a target picked at random in start(), moving and turning a little in each update(). Two
 * flags steer the ghost's life: neverSeen, cleared on the first frame a camera shows it, decides
 * whether being out of view means waiting or removal, and death, set by the destroy routine, takes
 * it out of the close-call check while it still moves. Without a target, update() does nothing.
 */
#include "world/GhostManager.h"

#include <cmath>

#include "core/PlayerManager.h"
#include "core/RunEffects.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"

namespace gloom {

// A best height of 0 gives 0.6 and 0.9 gives 0.8; start() then scales the result by multiplier.
float GhostManager::baseSpeed(float maxHeight) {
    return maxHeight > 3 ? 1.0f : maxHeight / 4.5f + 0.6f;
}

bool GhostManager::visible() const {
    const SpriteRenderer* sprite = object().getComponentInChildren<SpriteRenderer>();
    return sprite && sprite->isVisible();
}

void GhostManager::start() {
    const auto arms = scene().findWithTag("Arm");
    if (!arms.empty())
        player = arms[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(arms.size())))];
    const float m = scene().engine().service<ProfileStore>().getFloat("MaxHeight", 0);
    speed = baseSpeed(m) * multiplier;
    if (player) faceTarget();
}

void GhostManager::update() {
    SceneObject* target = player.get();
    if (!target) return;
    const bool seen = visible();
    if (triggeredByView || death) {
        if (seen) {
            neverSeen = false;
            movementStep();
        } else if (!neverSeen) {
            movementStep();
        }
    } else {
        movementStep();
        const Vec2 mine = transform().position().xy();
        const Vec2 theirs = target->transform().position().xy();
        // The gap between the two limits keeps a ghost hovering near 0.6 from rewarding again and
        // again: 0.5 arms the flag, 0.7 changes nothing, 0.85 rewards and disarms.
        if (distance(mine, theirs) < 0.6f) thug = true;
        if (thug && distance(mine, theirs) > 0.8f) {
            if (PlayerManager* manager = target->getComponent<PlayerManager>()) manager->thugLife();
            thug = false;
        }
        if (seen) neverSeen = false;
    }
    // A ghost created outside the view is spared until it has been seen once.
    if (!seen && !neverSeen) object().destroy();
}

Vec3 GhostManager::directionToTarget() const {
    const SceneObject* target = player.get();
    if (!target) return {};
    const Vec3 towards = target->transform().position() - transform().position();
    const float length = towards.length();
    // At the target's own position there is no direction, and dividing by a length near 0 must be
    // avoided, so the result is zero.
    return length > 0.00001f ? towards * (1.0f / length) : Vec3{};
}

void GhostManager::turnTo(Vec3 direction) {
    Vec3 angles = transform().eulerAngles();
    // atan2 measures from the x axis while the ghost points along y, hence the 90 degrees: a
    // target straight above gives 90 - 90 = 0.
    angles.z = std::atan2(direction.y, direction.x) * kRadToDeg - 90.0f;
    transform().setEulerAngles(angles);
}

void GhostManager::faceTarget() {
    turnTo(directionToTarget());
}

void GhostManager::movementStep() {
    SceneObject* target = player.get();
    if (!target) return;
    const RunEffects* effects = RunEffects::of(scene());
    if (effects && effects->frozen) return;  // frozen: the ghost hangs where it is
    const Vec3 direction = directionToTarget();
    const float step = speed * scene().time().deltaTime();
    if (effects && effects->ghostsRepelled) {
        // Pushed away from the blob, faster than it chases, still facing it.
        transform().setPosition(transform().position() - direction * (step * REPULSION_SPEED));
    } else {
        transform().setPosition(moveTowards(transform().position(), target->transform().position(), step));
    }
    turnTo(direction);
}

void GhostManager::onTriggerEnter(Collider2D& other) {
    if (other.object().compareTag("Finish")) destroyGhost();
}

void GhostManager::destroyGhost() {
    startRoutine(destroyRoutine());
}

Routine GhostManager::destroyRoutine() {
    death = true;
    // The collider goes off before the wait, so the ghost touches nothing during its last 0.2
    // seconds.
    if (Collider2D* collider = object().getComponent<Collider2D>()) collider->setEnabled(false);
    scene().log().info("ghost death 1 ");
    co_await waitSeconds(0.2f);
    if (SpriteRenderer* sprite = object().getComponentInChildren<SpriteRenderer>(true)) sprite->setEnabled(false);
    object().destroy();
}

void GhostManager::change() {
    if (elements.empty()) {
        scene().log().warning("GhostManager: no element to change into");
        return;
    }
    const int pick = scene().random().range(0, static_cast<int>(elements.size()));
    // The copy is made first because it takes over this ghost's position.
    scene().instantiate(elements[static_cast<std::size_t>(pick)], transform().position());
    object().destroy();
}

}  // namespace gloom

/*
 * Turns trigger contacts into calls on the PlayerManager of the same object, chosen by the touched
 * object's tag. Enter and stay events share one handler, so a thing that is to count once must be
 * destroyed or lose its collider while it is handled. Three hazard tags branch off to hazardHit,
 * which ends in gameOver. Apart from contacts, update() applies the pull of holes, and a routine
 * fades a camera glitch in and out, sharing its on flag with onDestroy.
 */
#include "core/BodyContacts.h"

#include <string>

#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerSupport.h"
#include "platform/anim/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"

namespace gloom {

void BodyContacts::start() {
    sounds_.clear();
    // The order of the components on the object fixes the index that playSound takes, so
    // reordering the sources changes which sound plays.
    for (AudioSource* source : object().getComponents<AudioSource>()) sounds_.emplace_back(source);
}

void BodyContacts::playSound(int index) {
    // An index without a source, or a source that is gone, is passed over silently.
    if (index >= 0 && index < static_cast<int>(sounds_.size()) && sounds_[static_cast<std::size_t>(index)]) {
        sounds_[static_cast<std::size_t>(index)]->play();
    }
}

void BodyContacts::triggered(Collider2D* coll) {
    if (!coll) return;
    SceneObject& other = coll->object();
    // A pickup already taken on an earlier step of this frame goes at the frame's end: it counts once.
    if (other.destroyRequested()) return;
    PlayerManager* p = object().getComponent<PlayerManager>();
    // Contacts have no effect without a PlayerManager or once it reports that the run has ended.
    if (!p || p->ended()) return;
    PlayerManagerLinks& links = p->links();
    Scene& s = scene();
    const std::string& tag = other.tag();
    const Vec3 position = other.transform().position();

    if (tag == "GlitchGlass") {
        // The routine is started on this component, not on the pickup, which is destroyed straight
        // after.
        startRoutine(glitchCamera());
        other.destroy();
    } else if (tag == "Shield") {
        p->setShield();
        other.destroy();
    } else if (tag == "Dark") {
        p->switchDark();
        other.destroy();
    } else if (tag == "BigWin") {
        p->openBigWin();
        other.destroy();
    } else if (tag == "Plasma") {
        // The collider is handed over and the object is not destroyed here, unlike in the branches
        // above.
        p->plasma(*coll);
    } else if (tag == "JumpTrack") {
        playSound(1);
        p->increasePoint(6, 1);
        if (auto* body = object().getComponent<SoftBody>()) {
            // Clearing the velocity first gives the same launch however fast the blob was falling.
            body->setVelocity({0, 0});
            body->addForce({0, 200});
        }
    } else if (tag == "Border") {
        p->Imprecation();
    } else if (tag == "Hole") {
        p->gameOver(true, false);
    } else if (tag == "BrickDeath" || tag == "Finish" || tag == "BigGhost") {
        hazardHit(*coll, *p);
    } else if (tag == "Chest") {
        p->increasePoint(3, 1);
        playSound(3);
        // The chest object stays in the scene, unlike a key or a coin, so switching off its
        // collider is what stops it from counting again.
        coll->setEnabled(false);
        links.checkIfFirst(s, 4);
        p->callExtraCounter(0);
    } else if (tag == "Key") {
        playSound(2);
        p->keyPoint(position);
        other.destroy();
        links.checkIfFirst(s, 5);
        p->callExtraCounter(1);
    } else if (tag == "Explosion") {
        p->explosionPoint(position);
        playSound(0);
        other.destroy();
        links.checkIfFirst(s, 0);
    } else if (tag == "Coin") {
        playSound(4);
        p->coinPoint(position);
        other.destroy();
        links.checkIfFirst(s, 1);
    } else if (tag == "CoinMagnet") {
        p->setCoinAttraction();
        other.destroy();
    } else if (tag == "Magnet") {
        p->increasePoint(5, 1);
        p->setAttraction();
        other.destroy();
    }
}

// Both paths end in the same gameOver call and differ in what comes before. What the links
// recognise as a ghost gets its own sound and goes through destroyGhost; anything else is
// destroyed directly, with the sparkle and the destroy particles.
void BodyContacts::hazardHit(Collider2D& coll, PlayerManager& p) {
    SceneObject& other = coll.object();
    PlayerManagerLinks& links = p.links();
    Scene& s = scene();
    // The tag alone decides this loss of life, before the ghost test, so it applies on either
    // path.
    if (other.compareTag("BigGhost")) p.modifyLife(-0.1f);
    if (links.isGhost(other)) {
        run::playCameraSound(s, 2);
        links.destroyGhost(other);
        p.gameOver(true, false);
        return;
    }
    s.log().info("Distruggi scossa");
    run::playCameraSound(s, 3);
    other.destroy();
    p.startSparkle();
    if (ParticleSystem* hit = p.getDestroyParticle()) hit->play();
    p.gameOver(true, false);
}

void BodyContacts::update() {
    Transform& me = transform();
    const float dt = scene().time().deltaTime();
    for (SceneObject* hole : scene().findWithTag("Hole")) {
        // Read afresh for each hole, so the pulls of several holes add up within one frame.
        const Vec3 here = me.position();
        const Vec3 target = hole->transform().position();
        const float d = distance(target, here);
        // A distance of zero is skipped because the step below divides by it.
        if (d >= HOLE_RANGE || d <= 0) continue;
        // The pull grows as the hole gets nearer, at 0.5 / d units per second: 0.25 at distance 2,
        // but 1 at distance 0.5.
        const Vec3 moved = moveTowards(here, target, dt * 0.5f / d);
        me.setPosition(moved);  // the blob follows its object
    }
}

void BodyContacts::setGlitch(bool enabled, float amount) {
    // Recorded even when the links service is absent; onDestroy relies on it.
    glitchOn_ = enabled;
    if (auto* links = scene().engine().tryService<PlayerManagerLinks>()) links->setGlitch(scene(), enabled, amount);
}

// The strength rises with t to about 0.7 (2 * 0.35) over two seconds, holds, then falls as the
// same t counts back down to zero.
Routine BodyContacts::glitchCamera() {
    co_await waitSeconds(0.1f);
    setGlitch(true, 0);
    float t = 0;
    Log& log = scene().log();
    while (t < 2) {
        const float amount = t * 0.35f;
        setGlitch(true, amount);
        log.info(formatDecimal(amount));
        t += scene().time().deltaTime();
        co_await endOfFrame();
    }
    // The hold is measured in real seconds, while both ramps advance by the scene's deltaTime.
    co_await waitRealSeconds(10);
    for (;;) {
        // Tested before the strength is applied, so a negative amount is never sent.
        if (t <= 0) {
            setGlitch(false, 0);
            co_return;
        }
        const float amount = t * 0.35f;
        setGlitch(true, amount);
        log.info(formatDecimal(amount));
        t -= scene().time().deltaTime();
        co_await endOfFrame();
    }
}

void BodyContacts::onDestroy() {
    // The glitch belongs to the blob: it does not outlive the run on the result panel.
    if (glitchOn_) setGlitch(false, 0);
}

}  // namespace gloom

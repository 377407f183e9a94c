// Power-ups and the run's timed effects: the two magnets and their bar, the shield with its blinking
// end, plasma, the big-win panel, the darkness pickup, the ghost-escape flourish, the pickup sparkle,
// the blinking eyes and the reversed-gravity cycle of environment 1.

#include <algorithm>

#include "core/PlayerManager.h"
#include "core/PlayerManagerSupport.h"
#include "core/WaitRoom.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/SoftBody.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/ui/Slider.h"

namespace gloom {

using run::show;

namespace {

void setSlider(const Ref<Slider>& slider, float value) {
    if (slider) slider->setValue(value);
}

// Null for an empty reference as well as for an object without an Animation, so callers test just
// once.
Animation* animationOf(const Ref<SceneObject>& object) {
    return object ? object->getComponent<Animation>() : nullptr;
}

}  // namespace

// Taking another magnet while one is active starts the 8 seconds again rather than adding to them.
void PlayerManager::setAttraction() {
    attraction = true;
    // The old timer has to go first, or it would run out during the new one and switch attraction
    // off early.
    if (isRoutineRunning(tempAttraction)) stopRoutine(tempAttraction);
    tempAttraction =
        startRoutine(WaitRoom::waitForSecondsNotReal(8, WaitRoom::OnTickDone{[this](float elapsed, bool done) {
                                                         if (!done) {
                                                             // 0.125 is 1/8, which maps the 8 seconds onto a bar
                                                             // from 0 to 1: an elapsed time of 2 gives 0.25.
                                                             // Change it together with the duration.
                                                             setSlider(slider, elapsed * 0.125f);
                                                             return;
                                                         }
                                                         setSlider(slider, 0);
                                                         attraction = false;
                                                         tempAttraction = {};
                                                     }}));
}

// Has its own flag and timer, so it can be active beside the other magnet, but both write to the
// same slider. A new duration or bar scale has to be considered in both methods.
void PlayerManager::setCoinAttraction() {
    coinAttraction = true;
    if (isRoutineRunning(tempCoinAttraction)) stopRoutine(tempCoinAttraction);
    tempCoinAttraction =
        startRoutine(WaitRoom::waitForSecondsNotReal(8, WaitRoom::OnTickDone{[this](float elapsed, bool done) {
                                                         if (!done) {
                                                             setSlider(slider, elapsed * 0.125f);
                                                             return;
                                                         }
                                                         setSlider(slider, 0);
                                                         coinAttraction = false;
                                                         tempCoinAttraction = {};
                                                     }}));
}

// Serves a revival too: getNewLife calls it while the time scale is still 0, and the first stage
// counts real time regardless.
void PlayerManager::setShield() {
    shield = true;
    show(shieldEffect, true);
    // Either stage may be under way when the shield is renewed. Both are stopped because a
    // leftover second stage would clear the flag in the middle of the new shield.
    if (isRoutineRunning(tempShield)) stopRoutine(tempShield);
    if (isRoutineRunning(tempShield2)) stopRoutine(tempShield2);
    // 5 s of real time, then the blinking end of 3.5 s of scaled time.
    tempShield = startRoutine(WaitRoom::waitForSeconds(5, WaitRoom::OnDone{[this](bool) {
                                                           // The flag stays set when the blinking starts, so
                                                           // hazard hits are still absorbed during the 3.5
                                                           // seconds; at normal speed the protection lasts 5 +
                                                           // 3.5 = 8.5 seconds.
                                                           startRoutine(shieldBlink());
                                                           tempShield2 = startRoutine(WaitRoom::waitForSecondsNotReal(
                                                               3.5f, WaitRoom::OnDone{[this](bool) {
                                                                   shield = false;
                                                                   show(shieldEffect, false);
                                                                   tempShield = {};
                                                               }}));
                                                       }}));
}

// Touches only the effect's visibility; the flag that gameOver reads is cleared by the timer in
// setShield.
Routine PlayerManager::shieldBlink() {
    for (int i = 0; i < 17; ++i) {
        co_await waitSeconds(0.25f);
        if (shieldEffect) shieldEffect->setActive(!shieldEffect->activeSelf());
    }
}

void PlayerManager::plasma(Collider2D& coll) {
    modifyLife(-0.25f);
    // Off for 1.5 seconds so that one touch costs a single quarter of life instead of one for each
    // contact reported.
    coll.setEnabled(false);
    startRoutine(plasmaCooldown(Ref<Collider2D>(coll)));
}

// Holds a Ref, not a reference, because the collider may be destroyed during the wait; it is
// checked again before use.
Routine PlayerManager::plasmaCooldown(Ref<Collider2D> coll) {
    co_await waitSeconds(1.5f);
    if (coll) coll->setEnabled(true);
}

void PlayerManager::openBigWin() {
    // Needs the real-time wait: the time scale drops to 0 at the end of this method, and a scaled
    // timer would never finish.
    startRoutine(WaitRoom::waitForSeconds(0.1f, WaitRoom::OnDone{[this](bool) { pause = true; }}));
    show(bigWin, true);
    if (Animation* panel = animationOf(bigWin)) panel->play("PauseIn");
    bigWinOpen_ = true;
    scene().time().setTimeScale(0);
}

void PlayerManager::closeBigWin() {
    // The run's own scale (1.05 in two-player mode), unless the pause panel holds the run still.
    bigWinOpen_ = false;
    restoreTimeScale();
    // Clears pause a second time in case the panel closes before openBigWin's timer has fired.
    // Opened at 0 and closed at 0.05, pause turns true at 0.1 and this sets it back to false at
    // 0.15.
    startRoutine(WaitRoom::waitForSeconds(0.1f, WaitRoom::OnDone{[this](bool) { pause = false; }}));
    if (Animation* panel = animationOf(bigWin)) panel->play("PauseOut");
    pause = false;
}

void PlayerManager::switchDark() {
    startRoutine(darkSwitchLater());
}

Routine PlayerManager::darkSwitchLater() {
    co_await waitSeconds(20);
    links().switchDark(*this);
}

// The escape is counted before the report, which adds the run's escapes to the stored ones: 4
// stored and a first escape now report 5. bankPickups moves them into the profile at the end of
// the run.
void PlayerManager::thugLife() {
    ++ghostEscapes;
    if (const ProfileStore* profile = scene().engine().tryService<ProfileStore>()) {
        reportAchievements(AchievementMeasure::GhostEscapes,
                           static_cast<long long>(profile->getInt(Achievements::GHOST_ESCAPES, 0)) + ghostEscapes,
                           false);
    }
    show(thugText, true);
    startRoutine(WaitRoom::waitForSeconds(3, WaitRoom::OnDone{[this](bool) { show(thugText, false); }}));
    if (thug) thug->play();
}

void PlayerManager::startSparkle() {
    if (sparkles) sparkles->play();
}

// The first argument lets the shield absorb the hit; the second skips the quarter-life step.
// Without a shield the contact therefore ends the run or brings up the revival offer, however much
// life is left.
void PlayerManager::onParticleTrigger() {
    gameOver(true, true);
}

void PlayerManager::setEyes(int spriteIndex) {
    // Without that sprite (a look with no closed eyes) nothing changes.
    auto* link = object().getComponent<SoftBodySpriteLink>();
    if (!link || spriteIndex < 0 || spriteIndex >= static_cast<int>(link->sprites.size())) return;
    const SpriteRef& sprite = link->sprites[static_cast<std::size_t>(spriteIndex)];
    if (!sprite) return;
    // Index and texture are both set before the rebuild, so it works from a matching pair.
    link->selectedSprite = spriteIndex;
    link->texture = sprite->texture;
    link->rebuild();
}

// Loops until the routine is stopped: sprite 0 for a random 1 to 2.5 seconds, then sprite 1 for
// 0.2.
Routine PlayerManager::eyes() {
    for (;;) {
        co_await waitSeconds(scene().random().range(1.0f, 2.5f));
        setEyes(1);
        co_await waitSeconds(0.2f);
        setEyes(0);
    }
}

// Moves vertical gravity from -2 to 1 over 25 seconds: at 10 seconds k is 0.4 and gravity is -2 +
// 3 * 0.4 = -0.8. It turns upward after about 16.7 seconds.
Routine PlayerManager::changeGravityUp() {
    show(reverse, true);
    float t = 0;
    while (t < 25) {
        t += scene().time().deltaTime();
        // The last frame can carry t past 25; the clamp stops gravity from overshooting 1.
        const float k = std::clamp(t / 25, 0.0f, 1.0f);
        if (body) body->setGravity(Vec2{0, -2} + (Vec2{0, 1} - Vec2{0, -2}) * k);
        co_await nextFrame();
    }
    // Each half starts the other and then finishes, so the cycle goes on without nesting, about 80
    // seconds a round.
    startRoutine(changeGravityDown());
}

Routine PlayerManager::changeGravityDown() {
    show(reverse, false);
    float t = 0;
    while (t < 55) {
        t += scene().time().deltaTime();
        // The change takes only 7 of the 55 seconds: gravity is back to 0 after 2 seconds and
        // reaches -2.5 at 7. After that k stays 1 and the same value is written every frame,
        // overriding gravity set elsewhere.
        const float k = std::clamp(t / 7, 0.0f, 1.0f);
        if (body) body->setGravity(Vec2{0, 1} + (Vec2{0, -2.5f} - Vec2{0, 1}) * k);
        co_await nextFrame();
    }
    startRoutine(changeGravityUp());
}

}  // namespace gloom

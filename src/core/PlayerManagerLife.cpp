// Life and the run's counters: points, life changes and their display, pickups counted where they
// were taken, the coin and key achievements, and the pop-up counter of keys and chests.

#include <exception>
#include <string>

#include "core/Balances.h"
#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerSupport.h"
#include "platform/anim/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gloom {

// An index outside counters is ignored, as is any call during the tutorial, so callers need no
// checks of their own.
void PlayerManager::increasePoint(int i, int amount) {
    if (tutorialB) return;
    if (i < 0 || i >= static_cast<int>(counters.size())) return;
    if (i == 1) {
        // Gaining only up to 0.98 keeps life from passing 1: 0.97 becomes 0.99, while 0.99 stays
        // as it is.
        if (hp <= 0.98f) modifyLife(0.02f);
        // This looks at the count before amount is added, so spending the last one (1 to 0) is
        // free and the next spend calls gameOver. With more than 0.25 life left, that call costs a
        // quarter of life instead of the run.
        if (amount < 0 && counters[1] <= 0 && dieForRunOut) gameOver(false, false);
    }
    counters[static_cast<std::size_t>(i)] += amount;
    if ((i == 0 || i == 1) && static_cast<std::size_t>(i) < UITexts.size()) {
        run::setText(UITexts[static_cast<std::size_t>(i)], std::to_string(counters[static_cast<std::size_t>(i)]));
    }
    if (i == 3 && amount > 0) {
        const ProfileStore* profile = scene().engine().tryService<ProfileStore>();
        // bankPickups adds the run's chests to the profile only at the end, so they are added here
        // by hand: with nothing banked yet, 7 stored and 2 found now report 9.
        const long long found = (profile ? profile->getInt(Achievements::CHESTS_FOUND, 0) : 0) + counters[3];
        reportAchievements(AchievementMeasure::ChestsFound, found, false);
    }
}

// hp is neither clamped nor tested for death here; the caller decides whether a change is allowed,
// as gameOver does by taking a quarter only above 0.25.
void PlayerManager::modifyLife(float dhp) {
    if (tutorialB) return;
    if (dhp < 0) {
        if (Animation* shake = run::cameraAnimation(scene())) shake->play();
    }
    hp += dhp;
    if (dLifeText) dLifeText->text = formatDecimal(dhp * 100);
    // Rounded before the cast because repeated 0.02 steps leave float error: 0.57999 would
    // otherwise show as 57 instead of 58.
    run::setText(lifeText, std::to_string(static_cast<int>(roundHalfEven(hp * 100))));
    if (dLife) dLife->play();
    if (lifeSlider) lifeSlider->setValue(hp);
}

// Plays the signs of a lost life without touching hp, which is how gameOver answers a tutorial
// hit. Animations already playing are left alone, so rapid hits don't restart them.
void PlayerManager::loseLife() {
    if (life && !life->isPlaying()) life->play();
    if (Animation* shake = run::cameraAnimation(scene())) {
        if (!shake->isPlaying()) shake->play();
    }
}

void PlayerManager::reportAchievement(const std::string& name, double progress) {
    GameServices* services = scene().engine().tryService<GameServices>();
    if (!services) return;
    services->reportProgress(links().gameServicesId(scene(), name), progress, [](bool) {});
}

// With atTargetsOnly the count must equal a target exactly, so it suits counts that grow by one; a
// bigger step could jump over a target and report nothing. Once one target is hit, each rule of
// the measure is reported, not just that one.
void PlayerManager::reportAchievements(AchievementMeasure measure, long long count, bool atTargetsOnly) {
    const std::vector<const AchievementRule*> rules = Achievements::measuring(measure);
    if (atTargetsOnly) {
        bool reached = false;
        for (const AchievementRule* rule : rules) reached = reached || count == rule->target;
        if (!reached) return;
    }
    for (const AchievementRule* rule : rules) reportAchievement(rule->name, Achievements::progress(count, rule->target));
}

void PlayerManager::coinPoint(Vec3 pos) {
    increasePoint(0, 1);
    // At 50, 150 and 350 coins in the run, every coin achievement hears how far along it is.
    if (!tutorialB) reportAchievements(AchievementMeasure::RunCoins, counters[0], true);
    countersPartial[0] += 1;
    if (coinTemplate) scene().instantiate(coinTemplate, {pos.x, pos.y, 1.5f});
}

void PlayerManager::explosionPoint(Vec3 pos) {
    increasePoint(1, 1);
    countersPartial[1] += 1;
    // Uses the collected count, since counters[1] also goes down when explosions are spent.
    if (!tutorialB) reportAchievements(AchievementMeasure::RunExplosions, countersPartial[1], true);
    if (explosionTemplate) scene().instantiate(explosionTemplate, {pos.x, pos.y, 1.5f});
}

void PlayerManager::keyPoint(Vec3 pos) {
    increasePoint(2, 1);
    // A failed report must not stop the collected count and the effect below.
    try {
        ProfileStore* profile = scene().engine().tryService<ProfileStore>();
        const int stored = profile ? Balances::get(*profile, Balances::KEYS) : Balances::starting(Balances::KEYS);
        reportAchievements(AchievementMeasure::KeysHeld, static_cast<long long>(stored) + counters[2], false);
    } catch (const std::exception&) {
        // The key report is fire-and-forget.
    }
    countersPartial[2] += 1;
    if (explosionTemplate) scene().instantiate(explosionTemplate, {pos.x, pos.y, 1.5f});
}

void PlayerManager::lose10Explosion() {
    if (Animation* shake = run::cameraAnimation(scene())) shake->play();
    if (explosionsX) scene().instantiate(explosionsX, object().transform().position());
}

// The numbering here differs from that of counters: chests are 0 and keys 1, against 3 and 2
// there.
void PlayerManager::callExtraCounter(int i) {
    links().setExtraCounter(*this, i);
}

ParticleSystem* PlayerManager::getDestroyParticle() const {
    return destroyParticle.get();
}

}  // namespace gloom

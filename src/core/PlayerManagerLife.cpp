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

void PlayerManager::increasePoint(int i, int amount) {
    if (tutorialB) return;
    if (i < 0 || i >= static_cast<int>(counters.size())) return;
    if (i == 1) {
        if (hp <= 0.98f) modifyLife(0.02f);
        if (amount < 0 && counters[1] <= 0 && dieForRunOut) gameOver(false, false);
    }
    counters[static_cast<std::size_t>(i)] += amount;
    if ((i == 0 || i == 1) && static_cast<std::size_t>(i) < UITexts.size()) {
        run::setText(UITexts[static_cast<std::size_t>(i)], std::to_string(counters[static_cast<std::size_t>(i)]));
    }
}

void PlayerManager::modifyLife(float dhp) {
    if (tutorialB) return;
    if (dhp < 0) {
        if (Animation* shake = run::cameraAnimation(scene())) shake->play();
    }
    hp += dhp;
    if (dLifeText) dLifeText->text = formatDecimal(dhp * 100);
    run::setText(lifeText, std::to_string(static_cast<int>(roundHalfEven(hp * 100))));
    if (dLife) dLife->play();
    if (lifeSlider) lifeSlider->setValue(hp);
}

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

void PlayerManager::coinPoint(Vec3 pos) {
    increasePoint(0, 1);
    // Keyed on the explosion counter.
    switch (counters[1]) {
        case 50:
            reportAchievement("achievement_a_container_of_350_coins", 0.14285715f);
            reportAchievement("achievement_a_coffer_of_150_coins", 0.33333334f);
            reportAchievement("achievement_a_chest_of_50_coins", 100);
            break;
        case 150:
            reportAchievement("achievement_a_container_of_350_coins", 0.42857143f);
            reportAchievement("achievement_a_coffer_of_150_coins", 100);
            break;
        case 350:
            reportAchievement("achievement_a_container_of_350_coins", 100);
            break;
        default:
            break;
    }
    countersPartial[0] += 1;
    if (coinTemplate) scene().instantiate(coinTemplate, {pos.x, pos.y, 1.5f});
}

void PlayerManager::explosionPoint(Vec3 pos) {
    increasePoint(1, 1);
    countersPartial[1] += 1;
    if (explosionTemplate) scene().instantiate(explosionTemplate, {pos.x, pos.y, 1.5f});
}

void PlayerManager::keyPoint(Vec3 pos) {
    increasePoint(2, 1);
    try {
        ProfileStore* profile = scene().engine().tryService<ProfileStore>();
        const int stored = profile ? Balances::get(*profile, Balances::KEYS) : Balances::starting(Balances::KEYS);
        const float progress = static_cast<float>(stored + counters[2]) / 30.0f;
        reportAchievement("achievement_some_keys_for_some_chests", progress);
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

void PlayerManager::callExtraCounter(int i) {
    links().setExtraCounter(*this, i);
}

ParticleSystem* PlayerManager::getDestroyParticle() const {
    return destroyParticle.get();
}

}  // namespace gloom

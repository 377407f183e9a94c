#include "progression/ChestManager.h"

#include <string>

#include "core/Balances.h"
#include "frontend/LanguageManager.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/ui/Text.h"
#include "progression/ChestAwardManager.h"
#include "world/ParticleTarget.h"

namespace gloom {

void ChestManager::start() {
    if (title) title->text = LanguageManager::getStringInLanguage(scene(), 49);
}

void ChestManager::open() {
    if (opened) return;
    SceneObject* screen = scene().find("CanvasChest");
    ChestAwardManager* chests = screen ? screen->getComponent<ChestAwardManager>() : nullptr;
    if (!chests || !chests->checkKeys()) return;
    if (unknown) unknown->setActive(false);

    Random& random = scene().random();
    int r = chests->getRandomPercentage();
    int amount = 0;
    std::string key;
    ParticleSystem* effect = nullptr;
    if (r != 0) {
        amount = random.range(2, 10);
        effect = psHeart.get();
        if (effect) {
            if (auto* flight = effect->object().getComponent<ParticleTarget>()) flight->target = heartTarget;
        }
        if (heartGroup) heartGroup->setActive(true);
        key = Balances::HEART;
    } else {
        amount = random.range(5, 25);
        effect = psCoin.get();
        if (effect) {
            if (auto* flight = effect->object().getComponent<ParticleTarget>()) flight->target = coinTarget;
        }
        if (coinGroup) coinGroup->setActive(true);
        key = Balances::COINS;
    }
    if (effect) {
        ParticleSystem::Burst burst =
            effect->emission.burstCount() > 0 ? effect->emission.getBurst(0) : ParticleSystem::Burst{};
        burst.time = 0;
        burst.count = amount;
        effect->emission.setBurst(0, burst);
    }
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    Balances::add(profile, key, amount);
    if (amountText) amountText->text = std::to_string(amount);
    chests->chestOpened();
    opened = true;
}

void ChestManager::onTriggerEnter(Collider2D& other) {
    if (!other.object().compareTag("Arm")) return;
    if (auto* animation = object().getComponent<Animation>()) animation->play();
}

}  // namespace gloom

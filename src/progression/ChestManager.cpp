/*
 * Opens a chest in two stages: the profile changes first, then the show. open() finds the chest
 * screen, lets its ChestAwardManager take the keys and choose the kind of award, stores the amount
 * and reports the opening. After that it aims the matching particle effect at its counter and
 * reveals the award. The opened flag links the stages and makes a second open() do nothing.
 */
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
    if (!chests) return;

    // The keys, the award and the chest count change in one transaction: a crash keeps all or none.
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    Random& random = scene().random();
    bool hearts = false;
    int amount = 0;
    profile.transaction([&] {
        // Must come first: a refusal leaves opened false, with no award drawn and no chest used
        // up.
        if (!chests->checkKeys()) return;
        hearts = chests->getRandomPercentage() != 0;
        // The upper bounds are exclusive: 2 to 9 hearts or 5 to 24 coins.
        amount = hearts ? random.range(2, 10) : random.range(5, 25);
        Balances::add(profile, hearts ? Balances::HEART : Balances::COINS, amount);
        opened = true;
        chests->chestOpened();
    });
    // Still false here means the keys were refused, so the chest keeps its closed look.
    if (!opened) return;

    if (unknown) unknown->setActive(false);
    ParticleSystem* effect = hearts ? psHeart.get() : psCoin.get();
    if (effect) {
        if (auto* flight = effect->object().getComponent<ParticleTarget>()) {
            flight->target = hearts ? heartTarget : coinTarget;
        }
        // Starts from the effect's existing burst to keep its other settings, then releases one
        // particle per heart or coin at time 0.
        ParticleSystem::Burst burst =
            effect->emission.burstCount() > 0 ? effect->emission.getBurst(0) : ParticleSystem::Burst{};
        burst.time = 0;
        burst.count = amount;
        effect->emission.setBurst(0, burst);
    }
    const Ref<SceneObject>& group = hearts ? heartGroup : coinGroup;
    if (group) group->setActive(true);
    if (amountText) amountText->text = std::to_string(amount);
}

void ChestManager::onTriggerEnter(Collider2D& other) {
    if (!other.object().compareTag("Arm")) return;
    if (auto* animation = object().getComponent<Animation>()) animation->play();
}

}  // namespace gloom

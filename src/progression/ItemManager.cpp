/*
 * Handles a tap on a shop item: it restarts the size pulse, records the tap in the profile and
 * looks up whether the item is owned. An item not owned goes to the tab manager's payment tab and
 * the stored choice stays as it was. An owned one has its index saved under its category's key
 * before the tab manager is told to select it.
 */
#include "progression/ItemManager.h"

#include <algorithm>
#include <string>

#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/ui/UiImage.h"
#include "progression/ShopPrices.h"
#include "progression/TabManager.h"

namespace gloom {

void ItemManager::start() {
    // Taken before the blink starts, because the blink puts this sprite back after each 0.2 s with
    // the other one.
    if (image) open = image->sprite;
    if (isPlayer) startRoutine(blink());
}

Routine ItemManager::blink() {
    while (true) {
        co_await waitSeconds(scene().random().range(1.0f, 2.5f));
        if (image) image->sprite = close;
        co_await waitSeconds(0.2f);
        if (image) image->sprite = open;
    }
}

void ItemManager::startPulse() {
    // Measured only once: a tap during a pulse would otherwise take the enlarged size as the base,
    // and the item would grow with each quick tap.
    if (!restingScale_) restingScale_ = transform().localScale();
    stopRoutine(pulse_);
    transform().setLocalScale(*restingScale_);
    pulse_ = startRoutine(pulse(*restingScale_));
}

Routine ItemManager::pulse(Vec3 base) {
    scene().log().info(object().name());
    Transform& t = transform();
    constexpr float kHalf = 0.15f;
    const float grow = 1.5f * kHalf;  // 1.5 per second for 0.15 s, then back
    float elapsed = 0;
    while (elapsed < 2 * kHalf) {
        elapsed += scene().time().deltaTime();
        // k rises from 0 to 1 and falls back: 0.5 at 0.075 s, 1 at 0.15 s, 0.5 at 0.225 s. At the
        // peak the scale is 1.225 times the base. The floor at 0 keeps a late last frame from
        // shrinking the item below its size.
        const float k = elapsed < kHalf ? elapsed / kHalf : std::max(0.0f, 2 - elapsed / kHalf);
        t.setLocalScale(base * (1 + grow * k));
        co_await endOfFrame();
    }
    t.setLocalScale(base);
}

void ItemManager::selectExplosion(int i) {
    startPulse();
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    profile.setInt("X0", 1);
    if (profile.getInt(ShopPrices::ownedKey(ShopPrices::kExplosions, i), 0) == 0) {
        if (tabManager) tabManager->openTabPayment(ShopPrices::kExplosions, i);
        return;
    }
    profile.setInt("Explosion", i);
    if (tabManager) tabManager->selectItem(0, i);
}

void ItemManager::selectPlayer(int i) {
    startPulse();
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    profile.setInt("P0", 1);
    if (profile.getInt(ShopPrices::ownedKey(ShopPrices::kPlayers, i), 0) == 0) {
        if (tabManager) tabManager->openTabPayment(ShopPrices::kPlayers, i);
        return;
    }
    scene().log().info("Selezionato player");
    profile.setInt("Player", i);
    if (tabManager) tabManager->selectItem(1, i);
}

void ItemManager::OpenEnvironment(int i) {
    startPulse();
    ProfileStore& profile = scene().engine().service<ProfileStore>();
    profile.setInt("E0", 1);
    profile.setInt("E1", 1);
    if (profile.getInt(ShopPrices::ownedKey(ShopPrices::kEnvironments, i), 0) == 0) {
        if (tabManager) tabManager->openTabPayment(ShopPrices::kEnvironments, i);
        return;
    }
    profile.setInt("Lvl", i);
    if (tabManager) tabManager->selectItem(2, i);
}

}  // namespace gloom

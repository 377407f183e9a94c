#include "progression/ItemManager.h"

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

Routine ItemManager::pulse() {
    scene().log().info(object().name());
    Transform& t = transform();
    float elapsed = 0;
    while (elapsed < 0.15f) {
        float d = scene().time().deltaTime();
        elapsed += d;
        t.setLocalScale(t.localScale() + Vec3{1.5f * d, 1.5f * d, 1.5f * d});
        co_await endOfFrame();
    }
    elapsed = 0;
    do {
        float d = scene().time().deltaTime();
        elapsed += d;
        t.setLocalScale(t.localScale() - Vec3{1.5f * d, 1.5f * d, 1.5f * d});
        co_await endOfFrame();
    } while (elapsed < 0.15f);
}

void ItemManager::selectExplosion(int i) {
    startRoutine(pulse());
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
    startRoutine(pulse());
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
    startRoutine(pulse());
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

/*
 * Turns the climb into rows: each update compares the spawn height with the stored one, and only a
 * higher value draws templates, places them and moves the stored height up. The draw takes its
 * weights from the current y, so the mix shifts as the player rises. Pickups in a row, children
 * included, are added to the totals. The clean-up runs after this in the same update, except in
 * two-player mode.
 */
#include "world/SpawnManager.h"

#include <cmath>
#include <limits>

#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace gloom {

// NaN, infinities and values outside int give the smallest int, as casting them would be
// undefined; spawnStep then finds it no higher than the stored height and spawns nothing. A y of
// 2.5 gives 12.5 and so 12, while 3.5 gives 14.
int SpawnManager::spawnHeight(float y) {
    const float rounded = roundHalfEven(y + 10.0f);
    if (!std::isfinite(rounded) || rounded >= 2147483648.0f || rounded < -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

// A weight is the upper end of a template's draw, not a probability. At y = 800, u is 10 and g is
// 9, so template 1 falls from 79 to 69 while template 2 rises from 33 to 42.
float SpawnManager::weight(int i, float y) {
    const float u = y / 80.0f;
    const float g = 0.9f * u;
    switch (i) {
        case 0:
            return 55;
        case 1:
            return 79 - u;
        case 2:
            return g + 33;
        case 3:
            return g + 23;
        case 4:
        case 5:
            return 30;
        case 6:
            return 0;
        case 7:
            return 25;
        case 8:
            return 32;
        case 9:
            return g + 25.5f;
        case 10:
            return 25;
        case 11:
            return g + 28.5f;
        case 12:
            return g + 25;
        case 13:
            return g + 26;
        case 14:
        case 15:
            return 24;
        case 16:
            return 23;
        case 17:
            return g + 26;
        case 18:
            return 24;
        case 19:
            return g + 23;
        case 20:
            return 27;
        default:
            return 0;
    }
}

bool SpawnManager::isCentred(int i) {
    return i == 6 || i == 12 || i == 13 || i == 14 || i == 15 || i == 18;
}

void SpawnManager::start() {
    player = object().getComponent<PlayerManager>();
}

void SpawnManager::update() {
    spawnStep();
    if (!multiplayer()) cleanUp();
}

bool SpawnManager::multiplayer() const {
    const PlayerManager* p = player.get();
    return p && p->multiplayer;
}

void SpawnManager::addToDictionary(std::map<float, int>& sd, float max, int v) {
    Random& random = scene().random();
    const float key = random.range(0.0f, max);
    if (sd.emplace(key, v).second) return;
    // emplace leaves a taken key alone, so no candidate is lost; every retry starts from the first
    // key, so 12 may become 12.001 to 12.1.
    while (!sd.emplace(key + random.range(0.001f, 0.1f), v).second) {
    }
}

int SpawnManager::getRandomPercentage() {
    std::map<float, int> sd;
    const float y = transform().position().y;
    for (int i = 0; i < kTemplateCount; ++i) addToDictionary(sd, weight(i, y), i);
    // The map sorts by key, so its last entry holds the largest draw.
    return sd.rbegin()->second;
}

void SpawnManager::spawnStep() {
    const int h = spawnHeight(transform().position().y);
    if (h <= height) return;
    Scene& s = scene();
    const float hf = static_cast<float>(h);
    if (h % 70 == 0 && infoText) s.instantiate(infoText, {0, hf, kInfoTextZ});

    const int rows = multiplayer() ? 1 : 2;
    for (int row = 0; row < rows; ++row) {
        const int f = getRandomPercentage();
        if (f == 0 || f == 1) ++counter[static_cast<std::size_t>(f)];
        const float x = isCentred(f) ? 0.0f : s.random().range(-2.0f, 2.0f);
        const float dy = s.random().range(-0.5f, 0.5f);
        const Vec3 at{x, hf + dy, kRowZ};
        if (static_cast<std::size_t>(f) >= spawnTemplates.size()) {
            s.log().warning("SpawnManager: no row template " + std::to_string(f));
            continue;
        }
        SceneObject& copy = s.instantiate(spawnTemplates[static_cast<std::size_t>(f)], at);
        if (extraSpawn && extraSpawnTemplate) {
            SceneObject& extra = s.instantiate(extraSpawnTemplate, {x, hf + dy, kExtraZ});
            extra.transform().setParent(&copy.transform(), true);
        }
        // Counted after the extra has become a child, so its pickups are included.
        countPickups(copy);
    }
    height = h;
}

void SpawnManager::countPickups(const SceneObject& row) {
    if (row.compareTag("Coin")) ++pickupsSpawned[0];
    if (row.compareTag("Explosion")) ++pickupsSpawned[1];
    for (const Transform* child : row.transform().children()) countPickups(child->object());
}

void SpawnManager::cleanUp() {
    static const std::string kTags[] = {"Explosion", "Coin", "Finish", "Core"};
    Scene& s = scene();
    const Vec3 here = transform().position();
    for (const std::string& tag : kTags) {
        s.findWithTag(tag, found_);
        for (SceneObject* o : found_) {
            // The distance takes in all axes: at equal z, 24.5 below and 6 aside is about 25.2, so
            // the object goes.
            const Vec3 p = o->transform().position();
            // The cheap test first: most of them are still above the spawner.
            if (p.y < here.y && distance(p, here) > 25.0f) o->destroy();
        }
    }
}

}  // namespace gloom

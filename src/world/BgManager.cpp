/*
 * Sets the scene up once in start() and then, every frame, turns the followed object's height into
 * steps that copy scenery ahead of it. Both halves share index, distance and ys: start() fills the
 * first two and empties ys, which then keeps each height already handled, so moving down and up
 * again copies nothing twice. With a distance of 10, start() lays backgrounds at -10, 0 and 10;
 * the step at height 0 adds one at 20 and the step at 10 adds one at 30.
 */
#include "world/BgManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameRules.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "world/EnvironmentColours.h"

namespace gloom {

namespace {

// Null covers a negative index, one past the end and an empty entry. The pointer leads into the
// list, so the list must not change while it is used.
const Template* templateAt(const std::vector<Template>& list, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    const Template& t = list[static_cast<std::size_t>(i)];
    return t ? &t : nullptr;
}

SceneObject* objectAt(const std::vector<Ref<SceneObject>>& list, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(i)].get();
}

// A rounded height as a 32-bit int; values that do not fit give the smallest int.
int toHeight(float rounded) {
    // Converting a float outside the int range is undefined in C++, so NaN, infinities and heights
    // from 2147483648 up are caught before the cast.
    if (!std::isfinite(rounded) || rounded >= 2147483648.0f || rounded < -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(rounded);
}

}  // namespace

int BgManager::storedIndex() const {
    return scene().engine().service<ProfileStore>().getInt("Lvl", 0);
}

bool BgManager::hasBackgroundElement() const {
    return templateAt(elementsBg, storedIndex()) != nullptr;
}

void BgManager::start() {
    index = storedIndex();
    const EnvironmentColours line = environmentColours(bgColorsText, index, &scene().log());

    if (const Template* element = templateAt(cameraElements, index)) {
        SceneObject& copy = scene().instantiate(*element, {0, 1, 5});
        if (Camera* main = Camera::main(scene())) copy.transform().setParent(&main->transform(), true);
    }
    if (SceneObject* darkness = objectAt(darknessElement, index)) darkness->setActive(true);

    bgColors = line.bgColors;
    cubeSwitch = line.cubeSwitch;
    distance = line.distance;
    if (line.playerElement) {
        if (SceneObject* element = objectAt(playerElement, index)) element->setActive(*line.playerElement);
    }
    differentBrick = line.differentBrick;

    // addBg() spaces its copies by distance, so it must come after the colour line has been taken
    // over.
    if (templateAt(elementsBg, index)) addBg(0);
    ys.clear();

    if (bg) {
        bg->setColor(topColor, bgColors[0]);
        bg->setColor(midColor, bgColors[1]);
        bg->setColor(botColor, bgColors[2]);
    }
}

void BgManager::update() {
    backgroundStep();
}

void BgManager::addBg(float y) {
    index = storedIndex();
    const Template* element = templateAt(elementsBg, index);
    if (!element) return;
    const float d = static_cast<float>(distance);
    scene().instantiate(*element, {0, y, 20});
    scene().instantiate(*element, {0, y + d, 20});
    scene().instantiate(*element, {0, y - d, 20});
}

void BgManager::switchDark() {}

void BgManager::backgroundStep() {
    SceneObject* followed = player.get();
    if (!followed) return;
    const int d = toHeight(roundHalfEven(followed->transform().position().y));
    if (SceneObject* otherCamera = other.get()) {
        if (transform().position().y < otherCamera->transform().position().y) return;
    }
    // Only a multiple of the spacing can be a step; that is told at once, while the list of handled
    // heights grows all the run long, so it is searched only then, newest first (a player resting
    // on a step height finds it at the end).
    if (distance == 0 ? d != 0 : static_cast<long long>(d) % distance != 0) return;
    const float step = static_cast<float>(d);
    if (std::find(ys.rbegin(), ys.rend(), step) != ys.rend()) return;

    Random& random = scene().random();
    const float dist = static_cast<float>(distance);
    const float base = static_cast<float>(static_cast<long long>(d) + 2LL * distance);

    if (const Template* coreElement = templateAt(core, index)) {
        const float x = random.range(-3.0f, 3.0f);
        // With distance 10 at height 0, base is 20 and dy runs from -16.9 to 17, so the core lands
        // between 3.1 and 37.
        const float dy = random.range(0.1f - 1.7f * dist, 1.7f * dist);
        scene().instantiate(*coreElement, {x, base + dy, 20});
    }
    // The marker goes 100 units above the step: height 0 places the one at 100. With distance 30,
    // only steps at multiples of 300 pass.
    if (d % 100 == 0) {
        if (const Template* marker = templateAt(kmIndicator, index)) {
            scene().instantiate(*marker, {0, static_cast<float>(static_cast<long long>(d) + 100), 0});
        }
    }
    if (const Template* side = templateAt(sidecore, index)) {
        Camera* main = Camera::main(scene());
        const float left = main ? main->viewportToWorldPoint({0, 0, 0}).x : -2.8f;
        const float right = main ? main->viewportToWorldPoint({1, 0, 0}).x : 2.8f;
        int copied = 0;
        while (true) {
            // The limit is drawn again on each pass, from 1 to 9: the first copy is certain, a
            // second follows with chance 8 in 9, a third with 7 in 9, and nine copies are the
            // most.
            const int r = random.range(1, 10);
            if (copied >= r) break;
            const float x = random.range(0, 2) == 1 ? left : right;
            const float dy = random.range(-1.8f * dist, 1.8f * dist);
            scene().instantiate(*side, {x, base + dy, 20});
            ++copied;
        }
    }
    ys.push_back(step);
    if (const Template* element = templateAt(elementsBg, index)) scene().instantiate(*element, {0, base, 20});
}

}  // namespace gloom

/*
 * Drives a tutorial from two sides. Once enabled, start fixes the total of tagged objects and
 * update recounts them, rewriting the counter text when the count changes; at zero it plays the
 * effect and starts the routine that loads the next scene. Beside that, startClick enables the
 * player and starts a routine of random taps, which ends by showing the prompt that update hides
 * on the next new touch.
 */
#include "world/Tutorial2.h"

#include <string>

#include "core/PlayerManager.h"
#include "frontend/ClearOfBlobs.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gloom {

int Tutorial2::countObjects() const {
    return static_cast<int>(scene().countWithTag("Explosion") + scene().countWithTag("Coin"));
}

void Tutorial2::showCounter() {
    // With 8 objects at the start and 3 left, the text is "5/8". The total stays as start took it,
    // so a tagged object added later lowers the first number.
    if (counter) counter->text = std::to_string(totalObjs - currentObjs) + "/" + std::to_string(totalObjs);
}

void Tutorial2::start() {
    // 1.
    scene().system<PhysicsWorld>().setGravity({0, 0});
    // 2.
    totalObjs = currentObjs = prevCurrentObjsState = countObjects();
    // 3.
    showCounter();
}

void Tutorial2::update() {
    // 1.
    currentObjs = countObjects();
    // 2.
    if (currentObjs != prevCurrentObjsState) {
        showCounter();
        prevCurrentObjsState = currentObjs;
    }
    // 3.
    scene().log().info(std::to_string(currentObjs));
    // The hand-over prompt keeps off the blob, and goes with the player's first tap: it covers part of
    // the box.
    if (SceneObject* prompt = now.get(); prompt && prompt->activeSelf()) {
        if (auto* rect = prompt->getComponent<RectTransform>()) keepClearOfBlobs(*rect, scene());
        for (const Touch& t : scene().input().touches()) {
            if (t.phase != TouchPhase::Began) continue;
            prompt->setActive(false);
            break;
        }
    }
    // 4. The celebration plays again whenever it ends; the home scene is asked for once.
    if (currentObjs <= 0 && !(particleEffect && particleEffect->isPlaying())) {
        if (particleEffect) particleEffect->play();
        // The branch is entered again when the effect has ended, or every frame if there is no
        // effect, so the flag keeps a second closing routine from starting.
        if (!closing_) {
            closing_ = true;
            startRoutine(closeTutorial());
        }
    }
}

Routine Tutorial2::closeTutorial() {
    scene().log().info("Chiusura Tutorial");
    co_await waitRealSeconds(kCloseDelay);
    scene().log().info("Chiudo Tutorial");
    SceneManager& scenes = scene().engine().scenes();
    if (scenes.hasScene("scene 1")) scenes.loadAsync("scene 1");
}

void Tutorial2::startClick() {
    if (!player) return;
    player->setEnabled(true);
    startRoutine(tapping());
}

Routine Tutorial2::tapping() {
    for (int tap = 0; tap < kTaps; ++tap) {
        co_await waitSeconds(kTapInterval);
        Input& input = scene().input();
        Random& random = scene().random();
        // x spans the whole width, y only the lower part: a screen 960 high gives y from 0 to 384.
        const float x = static_cast<float>(random.range(0, input.screenWidth()));
        const float y = random.range(0.0f, static_cast<float>(input.screenHeight()) / 2.5f);
        // Checked again after each wait, since the player may have gone in the meantime.
        if (player) player->emulateClick({x, y});
    }
    if (SceneObject* prompt = now.get()) {
        prompt->setActive(true);
        if (auto* rect = prompt->getComponent<RectTransform>()) keepClearOfBlobs(*rect, scene());
    }
}

}  // namespace gloom

// Hits, falls and the end of a run: life lost, the shield's absorption, the revival paid with a heart,
// the result panel, the balances and the best height, and the two-player verdict.

#include <cmath>
#include <string>

#include "core/Balances.h"
#include "core/GameOverManager.h"
#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "core/PlayerManagerSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/GameServices.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

using run::boolText;
using run::setText;
using run::show;

void PlayerManager::gameOver(bool ghost, bool oneShot) {
    // A run ends once: later hits and falls of the same frame (the object goes at its end) do nothing.
    if (ended_) return;
    // 1.
    if (tutorialB) {
        loseLife();
        return;
    }
    // 2. The shield absorbs hazard hits.
    if (ghost && shield) return;
    // 3.
    if (!oneShot && hp > 0.25f) {
        modifyLife(-0.25f);
        return;
    }
    // 4. The live explosion count reads "0" once the run is over (not while a revival is on offer).
    // 5.
    if (multiplayer) {
        endTwoPlayerRun();
        return;
    }
    // 6.
    Scene& s = scene();
    ProfileStore* profile = s.engine().tryService<ProfileStore>();
    const int hearts = profile ? Balances::get(*profile, Balances::HEART) : Balances::starting(Balances::HEART);
    s.log().info(std::string(boolText(!redo)) + " " + boolText(hearts > 0) + " " + boolText(!redoAd));
    // 7.
    show(newLifeAd, false);
    if (redo || hearts < 0) show(newLifeNoAd, false);
    // 8. The revival offer.
    if (!redo && hearts > 0 && ghost) {
        s.time().setTimeScale(0);
        pause = true;
        show(newLife, true);
        revivalOffered_ = true;
        return;
    }
    // 9.
    endSinglePlayerRun();
}

void PlayerManager::endSinglePlayerRun() {
    Scene& s = scene();
    Engine& engine = s.engine();
    ProfileStore* profile = engine.tryService<ProfileStore>();
    // The run's height is the best it reached, never below 0: the blob may have fallen far since.
    const float y = runHeight();
    ended_ = true;
    revivalOffered_ = false;
    if (UITexts.size() > 1) setText(UITexts[1], "0");

    // 1. - 2. A revival offer still open goes with the end; nothing holds the result panel still.
    pause = false;
    show(newLife, false);
    pausePanelOpen_ = bigWinOpen_ = false;
    slowMotion = false;
    timeReset();
    show(canvasUI, false);
    show(resultDimmer, true);
    show(gameOverGroup, true);
    // 3.
    Ref<PlayerManager> self(this);
    Log* log = &s.log();
    askTopScore([self, log](float value) {
        log->info("worldLead:" + formatDecimal(value));
        if (self) self->maxHeight = value;
    });
    // 4. A new best height (a stored best that is not a number is always beaten).
    const float best = profile ? profile->getFloat("MaxHeight", 0) : 0.0f;
    const bool isNewBest = !(y <= best) && verticalScroll;
    if (isNewBest) {
        show(newBest, true);
        if (gameOverGroup) {
            if (auto* manager = gameOverGroup->getComponent<GameOverManager>()) manager->vai();
        }
        if (GameServices* services = engine.tryService<GameServices>()) {
            services->reportScore(links().gameServicesId(scene(), "leaderboard_up"),
                                  static_cast<long long>(std::trunc(y)),
                                  [log](bool ok) { log->info(std::string("ReportScore: ") + boolText(ok)); });
        }
    } else {
        // 5.
        startRoutine(waitScaled(0.5f));
    }
    // 6.
    show(countersGroup, false);
    // 7. The new best and the run's pickups are stored together, or not at all.
    if (profile) {
        profile->transaction([&] {
            if (isNewBest) profile->setFloat("MaxHeight", y);
            bankPickups(*profile);
        });
    }
    // 8. The result picture.
    if (playerImage) {
        if (auto* resources = engine.tryService<ResourceStore>()) {
            const int n = profile ? profile->getInt("Player", 0) : 0;
            if (SpriteRef sprite = resources->sprite<Sprite>("Player/" + std::to_string(n + 1))) {
                playerImage->sprite = sprite;
            }
        }
    }
    // 9. The result texts.
    const std::array<int, 2> spawnedHere = links().spawnedPickups(*this);
    const std::array<int, 2> spawned{earlierSpawned_[0] + spawnedHere[0], earlierSpawned_[1] + spawnedHere[1]};
    if (UITexts.size() > 3) setText(UITexts[3], std::to_string(countersPartial[1]) + "/" + std::to_string(spawned[1]));
    if (UITexts.size() > 2) setText(UITexts[2], std::to_string(countersPartial[0]) + "/" + std::to_string(spawned[0]));
    if (UITexts.size() > 4) setText(UITexts[4], resultHeightLabel(y));
    // 10.
    links().setCounter(*this, counters[0], heightKm(y));
    // 11.
    object().destroy();
}

void PlayerManager::endTwoPlayerRun() {
    Scene& s = scene();
    ended_ = true;
    if (UITexts.size() > 1) setText(UITexts[1], "0");
    // 1.
    if (Camera* camera = Camera::main(s)) camera->rect = {0, 0, 1, 1};
    show(cameraCanvas, false);
    show(countersCanvas, false);
    show(endCanvas, true);
    // 2. The last other player decides.
    const float myY = object().transform().position().y;
    bool w = true;
    std::vector<SceneObject*> players = s.findWithTag("Arm");
    for (SceneObject* other : players) {
        if (other == &object()) continue;
        w = other->transform().position().y < myY;
    }
    // 3.
    if (!multiEndText.empty()) setText(multiEndText[0], w ? winnerWord : loserWord);
    if (multiEndText.size() > 1) setText(multiEndText[1], w ? loserWord : winnerWord);
    // 4. Both players' pickups join the balances together; then the players go.
    if (ProfileStore* profile = s.engine().tryService<ProfileStore>()) {
        profile->transaction([&] {
            for (SceneObject* player : players) {
                PlayerManager* manager = player->getComponent<PlayerManager>();
                if (manager) manager->bankPickups(*profile);
            }
        });
    }
    for (SceneObject* player : players) player->destroy();
}

void PlayerManager::bankPickups(ProfileStore& profile) {
    // Only what the profile does not hold yet: a resumed run's first part was banked at its end.
    const std::array<int, 4> now{counters[0], counters[2], counters[3], ghostEscapes};
    const int coins = now[0] - banked_[0], keys = now[1] - banked_[1], chests = now[2] - banked_[2];
    Balances::add(profile, Balances::COINS, coins);
    Balances::add(profile, Balances::KEYS, keys);
    Balances::add(profile, Balances::CHEST, chests);
    Balances::add(profile, Achievements::CHESTS_FOUND, chests);
    Balances::add(profile, Achievements::GHOST_ESCAPES, now[3] - banked_[3]);
    banked_ = now;
}

RunTally PlayerManager::tally() {
    RunTally t;
    t.counters = counters;
    t.countersPartial = countersPartial;
    const std::array<int, 2> spawnedHere = links().spawnedPickups(*this);
    t.spawned = {earlierSpawned_[0] + spawnedHere[0], earlierSpawned_[1] + spawnedHere[1]};
    t.maxY = std::max(maxY, 0.0f);
    t.ghostEscapes = ghostEscapes;
    t.banked = banked_;
    return t;
}

void PlayerManager::resume(const RunTally& earlier) {
    counters = earlier.counters;
    countersPartial = earlier.countersPartial;
    earlierSpawned_ = earlier.spawned;
    maxY = earlier.maxY;
    ghostEscapes = earlier.ghostEscapes;
    banked_ = earlier.banked;
    for (std::size_t i = 0; i < 2 && i < UITexts.size(); ++i) setText(UITexts[i], std::to_string(counters[i]));
}

void PlayerManager::getNewLife(bool ad) {
    if (ad) {
        redoAd = true;
    } else {
        if (auto* profile = scene().engine().tryService<ProfileStore>()) Balances::add(*profile, Balances::HEART, -1);
        redo = true;
    }
    pause = false;
    revivalOffered_ = false;
    show(newLife, false);
    setShield();
    timeReset();
}

void PlayerManager::discardNewLife() {
    scene().log().info("Discard");
    redo = true;
    redoAd = true;
    revivalOffered_ = false;
    show(newLife, false);
    gameOver(ghostB, true);
}

void PlayerManager::timeReset() {
    restoreTimeScale();
    show(darkInit, false);
}

Routine PlayerManager::waitScaled(float seconds) {
    co_await waitSeconds(seconds);
}

}  // namespace gloom

// The run loop: start-up, the frame step (intro, wall pull-back, darkness, falls, height label,
// best-height celebration), taps, the pause panel, the force slider and the taunt.

#include "core/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/CameraFollow.h"
#include "core/GameRules.h"
#include "core/PlayerManagerSupport.h"
#include "core/PullAndRelease.h"
#include "core/WaitRoom.h"
#include "platform/anim/Animation.h"
#include "platform/physics/SoftBody.h"
#include "platform/physics/SoftBodySpriteLink.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/services/GameServices.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gloom {

using run::boolText;
using run::setText;
using run::show;

PlayerManagerLinks& PlayerManager::links() const {
    if (auto* provided = scene().engine().tryService<PlayerManagerLinks>()) return *provided;
    return fallbackLinks_;
}

// Slow motion is tested first, so in a two-player run it gives 0.5, not 1.05.
float PlayerManager::runTimeScale() const {
    if (slowMotion) return SLOW_MOTION_TIME;
    return multiplayer ? MULTIPLAYER_TIME : TIME;
}

void PlayerManager::restoreTimeScale() {
    if (!heldByPanel()) scene().time().setTimeScale(runTimeScale());
}

float PlayerManager::runHeight() const {
    // The current y is included because update raises maxY only after the intro and never in the
    // tutorial. If y is NaN, max keeps maxY; if maxY is NaN, the test below gives 0.
    const float best = std::max(maxY, object().transform().position().y);
    return best > 0 ? best : 0.0f;  // a height that is not a number counts as 0
}

// Services and components are optional here, and a step whose part is absent is skipped. The
// second player of a two-player run returns before the look and the force slider; only a
// single-player run outside the tutorial takes up a saved tally.
void PlayerManager::start() {
    Scene& s = scene();
    Engine& engine = s.engine();
    ProfileStore* profile = engine.tryService<ProfileStore>();

    // 1. The pause panel stays off until the pause trigger turns it on.
    if (!tutorialB && pauseAnimation) pauseAnimation->setEnabled(false);
    // 2.
    s.time().setTimeScale(runTimeScale());
    // 3. The world's best. The marker is also placed when the answer comes later (signed in).
    Ref<PlayerManager> self(this);
    // The answer may come after this component is gone, so the callback checks its weak handle
    // first. A value of 1.25 km puts the marker at y = 125; the signed-out value -0.01 is stored
    // but moves no marker.
    askTopScore([self](float value) {
        if (!self) return;
        self->scene().log().info("world:" + formatDecimal(value));
        self->maxHeight = value;
        if (value > 0 && self->worldBest) self->worldBest->transform().setPosition({0, value * 100, 2});
    });
    // 4.
    if (maxHeight > 0 && worldBest) worldBest->transform().setPosition({0, maxHeight * 100, 2});
    // 5.
    body = object().getComponent<SoftBody>();
    pullAndRelease = object().getComponent<PullAndRelease>();
    if (pullAndRelease) {
        // The jump control reads the pause flag and the main camera unless the scene gave it others.
        Ref<PlayerManager> me(this);
        // A callback the scene has set is kept. The default holds a weak handle and reads as not
        // paused once this component is gone.
        if (!pullAndRelease->playerPaused) pullAndRelease->playerPaused = [me] { return me && me->pause; };
        if (!pullAndRelease->screenToWorld) {
            Scene* scenePtr = &s;
            pullAndRelease->screenToWorld = [scenePtr](Vec2 screen) {
                Camera* camera = Camera::main(*scenePtr);
                return camera ? camera->screenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
            };
        }
    }
    if (Camera* camera = Camera::main(s)) {
        if (auto* follow = camera->object().getComponent<CameraFollow>()) follow->moveEverywhere = moveEverywhere;
    }
    // 6.
    if (!tutorialB && heightBest) {
        // Unlike the world marker, the stored value is used as y directly, without the factor of
        // 100.
        heightBest->transform().setPosition({0, profile ? profile->getFloat("MaxHeight", 0) : 0.0f, 1});
    }
    // 7. The counters' entrance, 5.5 s of real time after the start.
    if (!counterAnimationState && !tutorialB) {
        startRoutine(WaitRoom::waitForSeconds(COUNTERS_ANIMATION_DELAY, WaitRoom::OnDone{[this](bool) {
                                                  if (countersAnimation) countersAnimation->play();
                                              }}));
        counterAnimationState = true;
    }
    // 8.
    startRoutine(eyes());
    // 9. The tap effect of the chosen explosion style.
    if (auto* resources = engine.tryService<ResourceStore>()) {
        std::vector<const Template*> taps = resources->templatesIn("Tap");
        // An index outside the loaded list leaves the template as it was; while that is empty,
        // spawnTapEffect does nothing.
        const int index = profile ? profile->getInt("Explosion", 0) : 0;
        if (index >= 0 && index < static_cast<int>(taps.size()))
            _explosionTapTemplate = *taps[static_cast<std::size_t>(index)];
    }
    // 10.
    if (profile && profile->getInt("Lvl", 0) == 1) startRoutine(changeGravityUp());
    // 11.
    s.log().info("world:" + formatDecimal(maxHeight));
    // 12.
    if (newLifeText) newLifeText->text = links().localisedString(scene(), 46);
    // 13.
    if (multiplayer && !first) return;
    // 14.
    applyPlayerLook();
    // 15.
    if (force) force->setValue(profile ? profile->getFloat("Force", 3.5f) : 3.5f);
    // A run reloaded by a revival takes up its tally; the key is cleared before it is used.
    if (profile && !multiplayer && !tutorialB) {
        const std::string earlier = profile->getString(TEMP_RUN, "");
        if (!earlier.empty()) {
            // Clearing before parsing also keeps a text that fromText rejects from being tried
            // again at the next start.
            profile->setString(TEMP_RUN, "");
            if (const auto tally = RunTally::fromText(earlier)) {
                resume(*tally);
            } else {
                s.log().warning("The saved run's tally is not understood; the run starts afresh");
            }
        }
    }
}

// The stored look counts from 0 and the sprite names from 1, so look 0 loads "Player/1" and
// "Player/closed1". Without the open sprite the link is left alone; without the closed one it gets
// a single sprite. An exception ends only this method, so start goes on to the force slider and
// the tally.
void PlayerManager::applyPlayerLook() {
    try {
        ProfileStore* profile = scene().engine().tryService<ProfileStore>();
        ResourceStore* resources = scene().engine().tryService<ResourceStore>();
        const int n = profile ? profile->getInt("Player", 0) : 0;
        if (n == 7) show(saw, true);
        if (!resources) return;
        SpriteRef closed = resources->sprite<Sprite>("Player/closed" + std::to_string(n + 1));
        SpriteRef open = resources->sprite<Sprite>("Player/" + std::to_string(n + 1));
        if (!open) return;
        if (auto* link = object().getComponent<SoftBodySpriteLink>()) {
            std::vector<SpriteRef> sprites{open};
            if (closed) sprites.push_back(closed);
            link->sprites = sprites;
            link->selectedSprite = 0;
            link->texture = open->texture;
            link->spriteScale = {0.325f, 0.325f};
            link->rebuild();
        }
    } catch (const std::exception&) {
        // The look stays as it was.
    }
}

// The order matters: the pull-back moves the player before the height and darkness checks read the
// position, and the label and celebration come last. The tutorial skips the intro wait, step 2 and
// the last two steps, but still handles the back key, taps and a fall below -9.
void PlayerManager::update() {
    Scene& s = scene();
    Time& time = s.time();
    Input& input = s.input();
    const float t = time.timeSinceLevelLoad();

    // 1. The intro: nothing reacts.
    if (t <= COUNTERS_ANIMATION_DELAY && !tutorialB) return;

    Transform& me = object().transform();
    // 2.
    if (t > COUNTERS_ANIMATION_DELAY && !tutorialB) {
        // Pull back from the walls.
        Vec3 p = me.position();
        // The pull starts beyond 2 but aims at 1.7, so at x = -2.4 the target is -1.7. It moves
        // about 0.14 units per second and stops acting once x is back within 2.
        if (std::fabs(p.x) > 2) {
            const Vec3 target{p.x >= 0 ? 1.7f : -1.7f, p.y, p.z};
            const Vec3 moved = moveTowards(p, target, time.deltaTime() / 7);
            me.setPosition(moved);  // the blob follows its object
        }
        // The darkness rises once the blob has gravity (after the first tap), per frame.
        if (darkness && !pause && (!multiplayer || first) && body && body->gravityEnabled()) {
            // The step is not scaled by deltaTime: 60 frames add 0.9 at any time scale, so the
            // pause flag is what holds the darkness still behind a panel.
            Vec3 d = darkness->transform().position();
            d.y += 0.015f;
            darkness->transform().setPosition(d);
        }
        // Catch-up on a new best height of the run.
        p = me.position();
        if (p.y > maxY) {
            maxY = p.y;
            // Keeps the darkness close to a fast climber: with the player at y = 40 and the
            // darkness at 14, the gap exceeds 25 and the darkness jumps to 30. This is tested only
            // when maxY grows.
            if (darkness && !multiplayer && distance(p, darkness->transform().position()) > 25) {
                darkness->transform().setPosition({0, p.y - 10, 1.5f});
            }
        }
        // Fallen into the darkness.
        if (darkness && p.y < darkness->transform().position().y - 5) gameOver(false, false);
    }

    // 3. The back key opens the pause panel.
    if (input.backReleased() && !pause) callPauseTrigger(true);

    // 4. Taps.
    Vec2 tapPoint;
    if (checkForTap(tapPoint) && !pause) {
        if (!multiplayer) spawnTapEffect(tapPoint);
        tapSteps(tapPoint);
    }

    // 5. Fallen below the world.
    const Vec3 p = me.position();
    if (p.y < -9) gameOver(false, false);

    // 6.
    if (tutorialB) return;
    // 7.
    if (verticalScroll) setText(heightText, heightLabel(p.y));
    // 8.
    celebrateBestHeight();
}

void PlayerManager::celebrateBestHeight() {
    if (!heightBest || !exFesta) return;
    // The isPlaying test keeps the effect and its sound from restarting on each frame above the
    // marker; they can start again once the effect has finished.
    if (object().transform().position().y > heightBest->transform().position().y && !exFesta->isPlaying()) {
        exFesta->play();
        run::playCameraSound(scene(), 4);
    }
}

// In two-player mode each player owns half the screen. At a height of 1000, the first player takes
// touches that begin below 500 and the other those above; one at exactly 500 belongs to neither.
// The first match ends the search, and p is left unchanged when the result is false.
bool PlayerManager::checkForTap(Vec2& p) {
    Scene& s = scene();
    Input& input = s.input();
    if (!multiplayer) {
        if (input.primaryDown()) {
            p = input.primaryPosition();
            return true;
        }
        return false;
    }
    const int half = input.screenHeight() / 2;
    for (const Touch& touch : input.touches()) {
        s.log().info(std::string(boolText(touch.position.y > static_cast<float>(half))) + " " + boolText(first));
        if (touch.phase != TouchPhase::Began) continue;
        const bool mine =
            first ? touch.position.y < static_cast<float>(half) : touch.position.y > static_cast<float>(half);
        if (mine) {
            p = touch.position;
            return true;
        }
    }
    return false;
}

void PlayerManager::spawnTapEffect(Vec2 screenPoint) {
    if (!_explosionTapTemplate) return;
    Camera* camera = Camera::main(scene());
    if (!camera) return;
    Vec3 world = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    world.z += 1;
    scene().instantiate(_explosionTapTemplate, world);
}

// The jump control's enabled state marks whether the run has had its first tap. While it is off,
// the tap starts the spawning (except in free movement or the tutorial), enables the control and
// turns on gravity, which also lets update raise the darkness. The same tap is then passed on to
// Tap.
void PlayerManager::tapSteps(Vec2 screenPoint) {
    if (!pullAndRelease) return;
    if (!pullAndRelease->enabled()) {
        // The run's first tap.
        if (!moveEverywhere && !tutorialB) links().enableSpawnManager(*this);
        pullAndRelease->setEnabled(true);
        if (body) body->setGravityEnabled(true);
    }
    pullAndRelease->inputPos = screenPoint;
    pullAndRelease->Tap();
}

void PlayerManager::emulateClick(Vec2 tapPos) {
    spawnTapEffect(tapPos);
    tapSteps(tapPos);
}

void PlayerManager::playPauseSound(int index) {
    if (pauseAnimation) run::playSound(&pauseAnimation->object(), static_cast<std::size_t>(index));
}

// pausePanelOpen_ changes at once because restoreTimeScale reads it; set any later, closing would
// leave the time scale at 0. The pause flag lags behind, so update still ignores a tap made in the
// closing frame. Time also stays stopped if the big-win panel or the revival offer is still open.
void PlayerManager::callPauseTrigger(bool state) {
    Scene& s = scene();
    if (pauseAnimation) pauseAnimation->setEnabled(true);
    pausePanelOpen_ = state;
    if (state) {
        playPauseSound(0);
        if (pauseAnimation) pauseAnimation->play("PauseIn");
        s.time().setTimeScale(0);
    } else {
        playPauseSound(1);
        if (pauseAnimation) pauseAnimation->play("PauseOut");
        restoreTimeScale();
        // The slider takes effect only on closing: its value is stored for later runs and copied
        // to the jump control for this one. Two-player runs do neither.
        if (!multiplayer) {
            if (force) {
                if (auto* profile = s.engine().tryService<ProfileStore>()) profile->setFloat("Force", force->value());
                if (pullAndRelease) pullAndRelease->forceMultipler = force->value();
            }
        }
    }
    // The flag follows one frame later, in real time (the time scale may be 0).
    startRoutine(WaitRoom::waitForSeconds(s.time().unscaledDeltaTime(),
                                          WaitRoom::OnDone{[this, state](bool) { pause = state; }}));
}

void PlayerManager::forceSliderValueChange() {
    if (!force) return;
    // 3.46 becomes 34.6, then 35, then 3.5. Only the label is rounded; closing the panel stores
    // the slider's own value.
    const float v = roundHalfEven(force->value() * 10) / 10;
    setText(forceText, formatDecimal(v));
}

void PlayerManager::Imprecation() {
    Random& random = scene().random();
    if (random.range(0, 80) != 0) return;
    // The upper bound is exclusive, as the one-in-80 chance requires, so k is 0 to 3 and picks
    // word 17 to 20.
    const int k = random.range(0, 4);
    if (!textInGame) return;
    const Vec3 p = object().transform().position();
    SceneObject& taunt = scene().instantiate(textInGame, {0.7f * p.x, p.y, 0.7f * p.z});
    if (auto* text = taunt.getComponentInChildren<TextMesh>(true))
        text->text = links().localisedString(scene(), 17 + k);
}

// When the facade returns true, nothing more is asked here. Otherwise a signed-out player is
// answered before this method returns, and a signed-in one when the scores arrive. An empty score
// list gives no answer, so start's callback does not run and maxHeight keeps its value.
void PlayerManager::askTopScore(std::function<void(float)> answer) {
    const std::string id = links().gameServicesId(scene(), "leaderboard_up");
    if (links().leaderboardTop(*this, id, answer)) return;
    // No leaderboard facade: ask the game services directly, the same way.
    Scene& s = scene();
    s.log().info("---INIZIO RICERCA TOP---");
    GameServices* services = s.engine().tryService<GameServices>();
    if (!services || !services->isSignedIn()) {
        answer(-0.01f);
        return;
    }
    Log* log = &s.log();
    services->loadScores(id, LeaderboardStart::TopScores, 1, [log, answer](const ScoreList& result) {
        log->info("---IN ASCOLTO---");
        if (result.scores.empty()) return;
        const long long value = result.scores.front().score;
        log->info("Top found!");
        log->info("Result:" + std::to_string(value));
        // Scores count hundredths of a km: 125 becomes 1.25.
        answer(static_cast<float>(value) / 100.0f);
    });
}

}  // namespace gloom

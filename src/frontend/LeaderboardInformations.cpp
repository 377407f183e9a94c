/*
 * Leaderboard queries look the game-services client up on the engine and test the sign-in before
 * anything else. When signed in, top and player start a load through the shared helper, and its
 * callback turns the stored score into km and hands it to the action. The Component overloads take
 * the same path with the action wrapped by guarded first. Both screens go through openSignedIn,
 * which falls back on signUp when needed. The class keeps no state: pending callbacks capture
 * references to the log, the engine or the scene manager, so these must outlive the answer.
 */
#include "frontend/LeaderboardInformations.h"

#include <cmath>
#include <exception>

#include "frontend/GPGSIds.h"
#include "platform/object/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"

namespace gloom {

namespace {

const char* flag(bool value) {
    return value ? "True" : "False";
}

// A missing client counts as signed out, so callers may dereference the pointer once this returns
// true.
bool signedIn(const GameServices* services) {
    return services && services->isSignedIn();
}

// Starts a load, writing a failure to start it to the log.
void load(GameServices& services, Log& log, const std::string& id, LeaderboardStart start, int rows,
          GameServices::ScoresCallback done) {
    // The try covers the call that starts the load; an exception thrown by `done` on a later frame
    // is outside it.
    try {
        services.loadScores(id, start, rows, std::move(done));
    } catch (const std::exception& e) {
        log.error(std::string("Leaderboard: ") + e.what());
    }
}

// Casting before the division keeps the fraction: 12345 becomes 123.45, where the integer division
// in rowText gives 123.
float toKm(long long value) {
    return static_cast<float>(value) / 100.0f;
}

}  // namespace

void LeaderboardInformations::signUp(Engine& engine, std::function<void(bool)> onSignedIn) {
    auto* services = engine.tryService<GameServices>();
    // Without a client `onSignedIn` is dropped uncalled, so a caller cannot count on hearing back.
    if (!services) return;
    Log& log = engine.log();
    try {
        services->signIn([&engine, &log, onSignedIn = std::move(onSignedIn)](bool success) {
            log.info(std::string("Authentication:") + flag(success));
            // The kept best is sent before `onSignedIn` runs, so a screen opened from there is
            // requested after the report.
            if (success) reportKeptBest(engine);
            if (onSignedIn) onSignedIn(success);
        });
    } catch (const std::exception&) {
        // Sign-in failures are ignored; the user can press again.
    }
}

void LeaderboardInformations::reportKeptBest(Engine& engine) {
    auto* services = engine.tryService<GameServices>();
    auto* profile = engine.tryService<ProfileStore>();
    if (!services || !profile || services->scoresHome() != ScoresHome::Online) return;
    const float best = profile->getFloat("MaxHeight", 0);
    // Written as a negated comparison so that NaN is turned away too. A best of 0.8 stops here, as
    // it would truncate to 0; 57.9 goes on and is reported as 57.
    if (!(best >= 1)) return;
    Log& log = engine.log();
    services->reportScore(GPGSIds::of(engine).leaderboard_up, static_cast<long long>(std::trunc(best)),
                          [&log](bool ok) { log.info(std::string("Late Report:") + flag(ok)); });
}

void LeaderboardInformations::openLeaderboard(Scene& scene, const std::string& /*id*/) {
    openSignedIn(scene, &GameServices::showLeaderboardUI);
}

void LeaderboardInformations::openAchievements(Scene& scene) {
    openSignedIn(scene, &GameServices::showAchievementsUI);
}

// Taking the screen as a member pointer lets both screens share one sign-in path.
void LeaderboardInformations::openSignedIn(Scene& scene, void (GameServices::*show)()) {
    Engine& engine = scene.engine();
    auto* services = engine.tryService<GameServices>();
    if (signedIn(services)) {
        (services->*show)();
        return;
    }
    // One press: the screen follows the sign-in, unless the player has left the scene by then; a sign-in
    // that fails (offline) still opens it, to say so.
    SceneManager& scenes = engine.scenes();
    // The load count is copied at the press and compared when the answer comes: pressed at 4, a
    // scene load finishing meanwhile makes it 5 and the screen is not shown. Without a client
    // signUp returns at once, so the null `services` captured here is not called through.
    signUp(engine, [services, show, &scenes, pressedIn = scenes.loadsCompleted()](bool) {
        if (scenes.loadsCompleted() == pressedIn) (services->*show)();
    });
}

// Keeps a watch on the owner's life token instead of the owner itself, so a pending answer can
// test whether the component still exists without touching it. The wrapper is itself never empty,
// so the `if (action)` tests in top and player pass for it; the test for an empty inner action has
// to be made here.
LeaderboardInformations::ResultAction LeaderboardInformations::guarded(Component& owner, ResultAction action) {
    return [alive = owner.lifeToken().watch(), action = std::move(action)](float value) {
        if (!alive.expired() && action) action(value);
    };
}

void LeaderboardInformations::top(Engine& engine, const std::string& id, ResultAction action) {
    Log& log = engine.log();
    log.info("---INIZIO RICERCA TOP---");
    auto* services = engine.tryService<GameServices>();
    if (!signedIn(services)) {
        // The marker goes out as it is, without toKm, so callers can compare with kNoInformation.
        if (action) action(kNoInformation);
        return;
    }
    // One row is enough, since the list starts at the best score.
    load(*services, log, id, LeaderboardStart::TopScores, 1, [&log, action](const ScoreList& result) {
        log.info("---IN ASCOLTO---");
        // An empty board ends here without calling the action, so a caller must not wait for an
        // answer to move on.
        if (result.scores.empty()) return;
        const long long value = result.scores.front().score;
        log.info("Top found!");
        log.info("Result:" + std::to_string(value));
        if (action) action(toKm(value));
    });
}

void LeaderboardInformations::player(Engine& engine, const std::string& id, ResultAction action) {
    Log& log = engine.log();
    log.info("---INIZIO RICERCA PLAYER---");
    auto* services = engine.tryService<GameServices>();
    if (!signedIn(services)) {
        if (action) action(kNoInformation);
        return;
    }
    // `services` is captured as a raw pointer and read again when the answer arrives, so the
    // client must still exist then.
    load(*services, log, id, LeaderboardStart::PlayerCentered, 1, [&log, services, action](const ScoreList& result) {
        log.info("---IN ASCOLTO DA " + describe(result) + "---");
        log.info(flag(result.valid));
        log.info(result.leaderboardId);
        // The validity flag is only logged; whether the action runs depends on the player having a
        // score in the answer.
        if (!result.playerScore) return;
        log.info(result.playerScore->playerId + " " + services->playerId());
        const long long value = result.playerScore->score;
        log.info("Best found!");
        log.info("Result:" + std::to_string(value));
        if (action) action(toKm(value));
    });
}

void LeaderboardInformations::getLeaderboardInformationTop(Scene& scene, const std::string& id, ResultAction action) {
    top(scene.engine(), id, std::move(action));
}

// The owner is used only during this call, to reach the engine and its life token; the pending
// load holds no reference to it.
void LeaderboardInformations::getLeaderboardInformationTop(Component& owner, const std::string& id,
                                                           ResultAction action) {
    top(owner.scene().engine(), id, guarded(owner, std::move(action)));
}

void LeaderboardInformations::getLeaderboardInformationPlayer(Scene& scene, const std::string& id,
                                                              ResultAction action) {
    player(scene.engine(), id, std::move(action));
}

void LeaderboardInformations::getLeaderboardInformationPlayer(Component& owner, const std::string& id,
                                                              ResultAction action) {
    player(owner.scene().engine(), id, guarded(owner, std::move(action)));
}

LeaderboardInformations::Rows LeaderboardInformations::getLeaderboardInformation(Scene& scene, const std::string& id) {
    // The caller and the load's callback share this one vector, so rows added later appear in the
    // pointer already returned. If the caller lets go of it, the callback's copy keeps the vector
    // alive until the answer has been handled.
    auto rows = std::make_shared<std::vector<std::string>>();
    Engine& engine = scene.engine();
    auto* services = engine.tryService<GameServices>();
    if (!signedIn(services)) return rows;
    Log& log = engine.log();
    load(*services, log, id, LeaderboardStart::TopScores, 1000, [&log, rows](const ScoreList& result) {
        for (const ScoreEntry& score : result.scores) {
            log.info(describe(score));
            rows->push_back(rowText(score));
        }
    });
    return rows;
}

// Works on the integer score, so 12399 shows as 123 and anything under 100 as 0.
std::string LeaderboardInformations::rowText(const ScoreEntry& score) {
    return "<color=#fff>" + score.playerId + "</color> " + std::to_string(score.score / 100);
}

std::string LeaderboardInformations::describe(const ScoreList& result) {
    return "[ScoreList: leaderboard=" + result.leaderboardId + ", valid=" + flag(result.valid) +
           ", scores=" + std::to_string(result.scores.size()) +
           ", player=" + (result.playerScore ? result.playerScore->playerId : std::string("none")) + "]";
}

std::string LeaderboardInformations::describe(const ScoreEntry& score) {
    return "[Score: rank=" + std::to_string(score.rank) + ", player=" + score.playerId +
           ", value=" + std::to_string(score.score) + "]";
}

}  // namespace gloom

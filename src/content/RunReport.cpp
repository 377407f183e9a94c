/*
 * Adds the state of a scene to a JSON report: player, darkness, camera, end of the run and game
 * services. A section is written only when its source exists, so a reader has to treat a missing
 * key as "not in this scene". The ordered JSON type keeps the keys in the order they are assigned
 * here.
 */
#include "content/RunReport.h"

#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "platform/object/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"

namespace gloom {

namespace {

// Prefers the player marked `first` and otherwise falls back to the earliest one found. Objects
// already asked to be destroyed are skipped, so a dying player is not reported. Returns null when
// none is left.
PlayerManager* firstPlayer(Scene& scene) {
    PlayerManager* any = nullptr;
    for (SceneObject* o : scene.findWithTag("Arm")) {
        auto* pm = o->getComponent<PlayerManager>();
        if (!pm || o->destroyRequested()) continue;
        if (pm->first) return pm;
        if (!any) any = pm;
    }
    return any;
}

// Copies the values through int, so the element type has to convert to it. Empty input gives []
// and not null.
template <class Array>
nlohmann::ordered_json ints(const Array& values) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int v : values) out.push_back(v);
    return out;
}

nlohmann::ordered_json servicesJson(const GameServices& services) {
    nlohmann::ordered_json out;
    out["signedIn"] = services.isSignedIn();
    // Starting from an explicit array keeps "scores" a [] when nothing is stored; a
    // default-constructed value would be written as null. The achievements below do the same.
    nlohmann::ordered_json scores = nlohmann::ordered_json::array();
    for (const StoredScore& s : services.scoresSnapshot()) {
        nlohmann::ordered_json row;
        row["leaderboard"] = s.leaderboardId;
        row["player"] = s.playerId;
        row["score"] = s.score;
        scores.push_back(row);
    }
    out["scores"] = scores;
    nlohmann::ordered_json achievements = nlohmann::ordered_json::array();
    for (const AchievementState& a : services.achievementsSnapshot()) {
        nlohmann::ordered_json row;
        row["id"] = a.id;
        // Progress is narrowed to float first, so digits beyond float precision are dropped.
        row["progress"] = shortestFloat(static_cast<float>(a.progress));
        row["unlocked"] = a.unlocked;
        achievements.push_back(row);
    }
    out["achievements"] = achievements;
    return out;
}

}  // namespace

void addRunReport(nlohmann::ordered_json& report, Scene& scene) {
    PlayerManager* pm = firstPlayer(scene);
    SceneObject* darkness = scene.findIncludingInactive("darkness");
    // Either one marks the scene as a run, so a run whose player is gone is still recognised by
    // its darkness, even an inactive one.
    const bool isRun = pm || darkness;
    if (pm) {
        const Vec3 p = pm->object().transform().position();
        nlohmann::ordered_json player;
        player["x"] = shortestFloat(p.x);
        player["y"] = shortestFloat(p.y);
        player["hp"] = shortestFloat(pm->hp);
        player["pause"] = pm->pause;
        player["maxY"] = shortestFloat(pm->maxY);
        player["counters"] = ints(pm->counters);
        player["countersPartial"] = ints(pm->countersPartial);
        report["player"] = player;
    }
    if (darkness) report["darkness"] = {{"y", shortestFloat(darkness->transform().position().y)}};
    if (Camera* camera = Camera::main(scene)) {
        const Vec3 c = camera->transform().position();
        nlohmann::ordered_json cam;
        cam["x"] = shortestFloat(c.x);
        cam["y"] = shortestFloat(c.y);
        cam["size"] = shortestFloat(camera->orthographicSize);
        report["camera"] = cam;
    }
    if (isRun) {
        nlohmann::ordered_json end;
        // With darkness present but no player, `ended` is true and `revivalOffered` false. The
        // null checks come first in both lines, so `pm` is not dereferenced then.
        end["ended"] = !pm || pm->ended();
        end["revivalOffered"] = pm && pm->revivalOffered();
        report["gameOver"] = end;
    }
    if (auto* services = scene.engine().tryService<GameServices>()) report["services"] = servicesJson(*services);
}

}  // namespace gloom

#pragma once
// The autoplay bot: plays a run by itself, for demos, soak runs and balance checks. After the 5.5 s
// intro it taps beside the blob, below-left or below-right of it (screen points through the main
// camera), to climb and to steer away from what is deadly above it: objects tagged "BrickDeath",
// "BigGhost", "Hole" and "Plasma", the bullets of guns and particle hazards, and, less urgently,
// bricks and platforms in the way; it heads for the announced button of a closed colour gate. It taps at a human rate
// (at most one tap every 0.25 s of real time), and its small variations come from its own generator seeded from the
// run's seed, so a seed gives the same run. A revival offer is declined after a moment, so every run comes to an end;
// the big-win panel is closed after a moment.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Vector.h"
#include "platform/services/Random.h"

namespace gloom {

class ParticleSystem;
class PlayerManager;

class Autoplay : public Component {
public:
    static constexpr float INTRO = 5.5f;              // seconds of scaled time before the first tap
    static constexpr float MIN_TAP_INTERVAL = 0.25f;  // seconds of real time between taps
    static constexpr float LOOK_AHEAD = 4.5f;         // world units above the blob that are searched
    static constexpr float DECLINE_DELAY = 1.0f;      // real seconds before a revival offer is declined

    // Results.
    float height = 0;                 // the best y the blob reached
    std::string endedBy = "running";  // "darkness", "fell", "explosions", "hit" or "running"
    int taps = 0;

    void start() override;
    void lateUpdate() override;

    nlohmann::ordered_json report() const;

    // How dangerous it is for the blob to be at x over the next few units of height (for tests and
    // tuning): the sum of the dangers near the line x between y and y + LOOK_AHEAD.
    float dangerAt(float x, float y) const;
    // How soon a brick or platform stops a blob climbing at x from y: 0 (nothing within 3 units) to 1.
    float blockedAt(float x, float y) const;
    // Whether the flight from `from` at `velocity` runs into something deadly within a moment; the
    // x of that thing.
    bool pathDanger(Vec2 from, Vec2 velocity, float& hazardX) const;

private:
    void observe(PlayerManager& pm);
    std::string cause() const;  // why the run ended, from the last frame seen
    void decide(PlayerManager& pm);
    void decideNow(PlayerManager& pm);
    // The particle systems of guns and particle hazards, in creation order.
    std::vector<ParticleSystem*> hazardSystems() const;
    bool tapAt(Vec3 world);
    // Taps a button of the interface by its object's name, as a finger would; false when it is not shown.
    bool tapButton(const std::string& objectName);
    void releaseFinger(bool runOver);
    float chooseLane(Vec3 blob) const;

    Ref<SceneObject> player_;
    Ref<PlayerManager> manager_;
    Random random_;
    double lastTapReal_ = -1e9;
    bool pendingRelease_ = false;
    bool buttonTap_ = false;  // the pending finger is on a button: it comes up where it went down
    double buttonTappedReal_ = -1e9;
    Vec2 releaseAt_;
    double offerSeenReal_ = -1;
    double panelSeenReal_ = -1;
    float lastY_ = 0;
    float lastDarkY_ = -1e9f;
    bool lastRunOut_ = false;
    bool haveLast_ = false;
    float targetX_ = 0;
    float progressHeight_ = 0;  // the best height when progress was last seen
    double progressTime_ = 0;   // scaled seconds since the scene loaded
    float exploreX_ = 0;
    double exploreUntil_ = 0;
    bool deciding_ = false;
    mutable std::optional<std::vector<ParticleSystem*>> decisionHazards_;  // found during a decision
};

// Adds the bot to the scene (the run scene when the runner's --autoplay is on).
void attachAutoplay(Scene& scene);

// {"height": best y reached, "endedBy": why the run ended, or "running", "taps": n}; a scene without
// the bot reports a run that has not moved.
nlohmann::ordered_json autoplayReport(Scene& scene);

}  // namespace gloom

#include "content/bot/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameRules.h"
#include "core/PlayerManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SoftBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "world/GhostManager.h"
#include "world/Gun.h"
#include "world/HElectify.h"
#include "world/ParticleManager.h"
#include "world/TriggerBroadcaster.h"
#include "world/TriggerManager.h"

namespace gloom {

namespace {

struct DangerTag {
    const char* tag;
    float weight;
    float reach;  // half the width over which it threatens, world units
};

constexpr DangerTag kDangers[] = {
    {"BrickDeath", 1.0f, 0.8f},
    {"BigGhost", 1.4f, 1.0f},
    {"Hole", 1.6f, 1.6f},
    {"Plasma", 0.8f, 0.7f},
};
// Bricks and platforms above are not deadly, but they stop a climb.
constexpr float kBlockedWeight = 0.5f;
constexpr float kBlockedReach = 3.0f;
constexpr float kGhostReach = 1.3f;
constexpr float kPathHorizon = 0.25f;    // scaled seconds of flight looked ahead
constexpr float kPathClearance = 0.65f;  // closer than this to something deadly is a hit
constexpr double kStuckSeconds = 3.0;    // scaled seconds without a new best height
constexpr double kExploreSeconds = 1.5;  // spent heading for the other side

constexpr float kLaneLimit = 1.7f;  // the lanes stay inside the walls' pull-back line
constexpr int kLanes = 9;
constexpr float kTapBelow = 0.75f;          // how far below the blob's centre the bot taps
constexpr float kMaxLean = 0.7f;            // the largest sideways offset of a tap
constexpr float kRiseToTap = 1.0f;          // taps come once the blob rises slower than this (units/s)
constexpr Vec2 kButtonCorner{0.7f, 0.17f};  // of the screen: the superpower button's corner

float clampf(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}

}  // namespace

void Autoplay::start() {
    random_.setSeed(scene().random().seed() * 0x9E3779B97F4A7C15ull + 0xA0u);
    if (SceneObject* p = scene().find("Player")) {
        player_ = Ref<SceneObject>(p);
        manager_ = Ref<PlayerManager>(p->getComponent<PlayerManager>());
    }
}

std::vector<ParticleSystem*> Autoplay::hazardSystems() const {
    if (decisionHazards_) return *decisionHazards_;
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* ps : scene().findComponents<ParticleSystem>()) {
        if (ps->object().getComponent<Gun>() || ps->object().getComponent<ParticleManager>()) out.push_back(ps);
    }
    if (deciding_) decisionHazards_ = out;
    return out;
}

float Autoplay::dangerAt(float x, float y) const {
    float danger = 0;
    for (const DangerTag& d : kDangers) {
        for (SceneObject* o : scene().findWithTag(d.tag)) {
            if (o == player_.get()) continue;
            Vec3 p = o->transform().position();
            float reach = d.reach;
            if (o->getComponent<GhostManager>()) {
                // A ghost drifts at the blob: judge it where it will be in a moment, and wider.
                const Vec3 toBlob = player_ ? player_->transform().position() - p : Vec3{};
                const float len = toBlob.length();
                if (len > 1e-4f) p += toBlob * (std::min(len, 0.8f) / len);
                reach = kGhostReach;
            }
            const float up = p.y - y;
            if (up < -0.6f || up > LOOK_AHEAD) continue;
            if (HElectify* wall = o->getComponent<HElectify>()) {
                // A wall across the whole screen: only its phase matters, not where the blob is.
                if (wall->isOn() && up < 2.0f) danger += d.weight * 1.5f;
                continue;
            }
            const float side = std::fabs(p.x - x);
            if (side >= reach) continue;
            const float nearness = 1.0f - side / reach;
            const float soon = 1.0f - 0.6f * std::max(up, 0.0f) / LOOK_AHEAD;
            danger += d.weight * nearness * soon;
        }
    }
    // Bullets of guns and particle hazards, a moment ahead along their flight.
    for (ParticleSystem* ps : hazardSystems()) {
        for (const Particle& particle : ps->particles()) {
            const Vec2 at = ps->worldPosition(particle);
            const Vec2 ahead = at + Vec2{particle.velocity.x, particle.velocity.y} * 0.4f;
            for (Vec2 q : {at, ahead}) {
                const float up = q.y - y;
                if (up < -0.6f || up > 2.5f) continue;
                const float side = std::fabs(q.x - x);
                if (side < 0.6f) danger += 0.6f * (1.0f - side / 0.6f);
            }
        }
    }
    return danger;
}

bool Autoplay::pathDanger(Vec2 from, Vec2 velocity, float& hazardX) const {
    // The places the deadly things will be near: objects by tag (ghosts a moment on toward the
    // blob), and bullets along their flight.
    std::vector<Vec2> deadly;
    for (const DangerTag& d : kDangers) {
        for (SceneObject* o : scene().findWithTag(d.tag)) {
            if (o == player_.get() || o->getComponent<HElectify>()) continue;
            const Vec2 p = o->transform().position().xy();
            if (std::fabs(p.y - from.y) > 3 || std::fabs(p.x - from.x) > 3) continue;
            deadly.push_back(p);
        }
    }
    for (ParticleSystem* ps : hazardSystems()) {
        for (const Particle& particle : ps->particles()) {
            const Vec2 p = ps->worldPosition(particle) + Vec2{particle.velocity.x, particle.velocity.y} * 0.2f;
            if (std::fabs(p.y - from.y) < 3 && std::fabs(p.x - from.x) < 3) deadly.push_back(p);
        }
    }
    if (deadly.empty()) return false;
    const float g = 9.81f;
    for (float t = 0.05f; t <= kPathHorizon; t += 0.05f) {
        const Vec2 at{from.x + velocity.x * t, from.y + velocity.y * t - 0.5f * g * t * t};
        for (Vec2 p : deadly) {
            if ((p - at).length() < kPathClearance) {
                hazardX = p.x;
                return true;
            }
        }
    }
    return false;
}

float Autoplay::blockedAt(float x, float y) const {
    const PhysicsWorld* world = scene().findSystem<PhysicsWorld>();
    if (!world) return 0;
    // Three rays the blob's width apart: a gap narrower than the blob is no way through.
    float nearest = kBlockedReach;
    for (float dx : {-0.42f, 0.0f, 0.42f}) {
        const RaycastHit2D hit = world->raycast({x + dx, y + 0.6f}, {0, 1}, kBlockedReach, false);
        if (hit && !hit.collider->softBody()) nearest = std::min(nearest, hit.distance);
    }
    return 1.0f - nearest / kBlockedReach;
}

float Autoplay::chooseLane(Vec3 blob) const {
    // A closed colour gate ahead: head for the announced colour's button.
    for (TriggerManager* gate : scene().findComponents<TriggerManager>()) {
        if (gate->isOpen() || gate->isGone() || !gate->obstacle) continue;
        const float gateY = gate->obstacle->transform().position().y;
        if (gateY < blob.y || gateY - blob.y > LOOK_AHEAD + 1) continue;
        for (TriggerBroadcaster* b : scene().findComponents<TriggerBroadcaster>()) {
            if (b->triggerManager.get() == gate && b->value + " " == gate->pwd) {
                return clampf(b->transform().position().x, -kLaneLimit, kLaneLimit);
            }
        }
    }
    float best = blob.x;
    float bestCost = 1e9f;
    for (int k = 0; k < kLanes; ++k) {
        const float x = -kLaneLimit + 2 * kLaneLimit * static_cast<float>(k) / (kLanes - 1);
        const float cost = dangerAt(x, blob.y) + kBlockedWeight * blockedAt(x, blob.y) + 0.12f * std::fabs(x - blob.x) +
                           0.04f * std::fabs(x);
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}

bool Autoplay::tapAt(Vec3 world) {
    Camera* camera = Camera::main(scene());
    if (!camera) return false;
    Vec3 s = camera->worldToScreenPoint({world.x, world.y, 0});
    const float w = static_cast<float>(scene().input().screenWidth());
    const float h = static_cast<float>(scene().input().screenHeight());
    if (s.y < 2 || s.y > h - 4) return false;
    Vec2 screen{clampf(s.x, 4, w - 4), s.y};
    // The superpower button holds the bottom-right corner: a tap there goes just left of it.
    if (screen.x > w * kButtonCorner.x && screen.y < h * kButtonCorner.y) screen.x = w * kButtonCorner.x;
    scene().input().pressFinger(0, screen);
    pendingRelease_ = true;  // the finger comes up in the next frame, see releaseFinger()
    releaseAt_ = screen;
    ++taps;
    lastTapReal_ = scene().time().realTimeExact();
    return true;
}

std::string Autoplay::cause() const {
    if (offerSeenReal_ >= 0) return "hit";  // the revival on offer came from a hazard
    if (lastY_ < lastDarkY_ - 5) return "darkness";
    if (lastY_ < -9) return "fell";
    if (lastRunOut_) return "explosions";
    return "hit";
}

void Autoplay::observe(PlayerManager& pm) {
    lastY_ = player_->transform().position().y;
    lastDarkY_ = pm.darkness ? pm.darkness->transform().position().y : -1e9f;
    lastRunOut_ = pm.dieForRunOut && pm.counters[1] <= 0;
    height = std::max(height, lastY_);
    haveLast_ = true;
    if (pm.ended() && endedBy == "running") endedBy = cause();
}

bool Autoplay::tapButton(const std::string& objectName) {
    // As a player would: a finger down on the button's middle, up on the next frame.
    SceneObject* button = scene().find(objectName);
    RectTransform* rect = button ? button->getComponent<RectTransform>() : nullptr;
    if (!rect || pendingRelease_) return false;
    const FloatRect r = rect->screenRect();
    const Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
    scene().input().pressFinger(0, middle);
    pendingRelease_ = true;
    buttonTap_ = true;
    releaseAt_ = middle;
    return true;
}

void Autoplay::releaseFinger(bool runOver) {
    if (!pendingRelease_) return;
    pendingRelease_ = false;
    if (buttonTap_) {
        buttonTap_ = false;
        scene().input().releaseFinger(0, releaseAt_);
        return;
    }
    // A run that ended meanwhile shows its result panel: the finger slides off before it comes up,
    // so the panel's buttons take no click from a tap meant for the blob.
    if (runOver) {
        const Vec2 away{-1000, -1000};
        scene().input().moveFinger(0, away);
        scene().input().releaseFinger(0, away);
        return;
    }
    scene().input().releaseFinger(0, releaseAt_);
}

void Autoplay::lateUpdate() {
    PlayerManager* pm = manager_.get();
    releaseFinger(!pm || !player_ || pm->ended() || pm->revivalOffered() || pm->pause);
    if (!pm || !player_) {
        // The player is gone: the run ended without a frame in which the bot saw why.
        if (endedBy == "running" && haveLast_) endedBy = cause();
        return;
    }
    observe(*pm);
    if (pm->ended()) return;
    const double now = scene().time().realTimeExact();
    if (pm->revivalOffered()) {
        if (offerSeenReal_ < 0) offerSeenReal_ = now;
        // A tap takes two frames to land; the next try waits as long as the first did.
        if (now - offerSeenReal_ >= DECLINE_DELAY && now - buttonTappedReal_ >= DECLINE_DELAY &&
            tapButton("discardButton"))
            buttonTappedReal_ = now;
        return;
    }
    // The big-win panel stops the run until it is closed.
    if (pm->bigWin && pm->bigWin->activeInHierarchy() && scene().time().timeScale() == 0) {
        if (panelSeenReal_ < 0) panelSeenReal_ = now;
        if (now - panelSeenReal_ >= DECLINE_DELAY && tapButton("bigWinClose")) panelSeenReal_ = -1;
        return;
    }
    if (scene().time().timeSinceLevelLoad() <= INTRO || pm->pause) return;
    decide(*pm);
}

void Autoplay::decide(PlayerManager& pm) {
    // Nothing comes or goes while the bot weighs its lanes: the bullets' systems are found once.
    deciding_ = true;
    decideNow(pm);
    deciding_ = false;
    decisionHazards_.reset();
}

void Autoplay::decideNow(PlayerManager& /*pm*/) {
    const double now = scene().time().realTimeExact();
    if (now - lastTapReal_ < MIN_TAP_INTERVAL) return;
    const Vec3 blob = player_->transform().position();
    Vec2 v;
    if (SoftBody* body = player_->getComponent<SoftBody>()) v = body->velocity();
    const bool firstTap = taps == 0;
    // In flight: a push aside when the path of the next moments runs into something deadly.
    if (!firstTap && v.y > kRiseToTap) {
        float hazardX = 0;
        if (pathDanger(blob.xy(), v, hazardX)) {
            const float away = hazardX > blob.x ? -1.0f : 1.0f;
            tapAt({blob.x - away * 0.8f, blob.y + (v.y > 0 ? 0.25f : -0.35f), 0});
            return;
        }
    }
    if (!firstTap && v.y > kRiseToTap) return;

    // No progress for a while: try the other side of the climb for a moment.
    const double scaledNow = scene().time().timeSinceLevelLoad();
    if (height > progressHeight_ + 0.5f) {
        progressHeight_ = height;
        progressTime_ = scaledNow;
    }
    if (scaledNow - progressTime_ > kStuckSeconds && scaledNow >= exploreUntil_) {
        exploreX_ = blob.x > 0 ? -kLaneLimit * 0.8f : kLaneLimit * 0.8f;
        exploreUntil_ = scaledNow + kExploreSeconds;
        progressTime_ = scaledNow;
    }
    targetX_ = scaledNow < exploreUntil_ ? exploreX_ : chooseLane(blob);
    const float jitter = random_.range(-0.06f, 0.06f);
    const float toTarget = targetX_ - blob.x;
    const float side = toTarget >= 0 ? 1.0f : -1.0f;
    // Something deadly right above: a tap at the blob's own height on the far side pushes it across
    // rather than up. Under a ceiling, a lower tap on the far side moves it across and holds it up.
    const float overhead = dangerAt(blob.x, blob.y + 0.2f);
    if (!firstTap && overhead > 0.9f && dangerAt(targetX_, blob.y) < overhead) {
        tapAt({blob.x - side * 0.8f + jitter, blob.y - 0.15f, 0});
        return;
    }
    if (!firstTap && blockedAt(blob.x, blob.y) > 0.6f && std::fabs(toTarget) > 0.3f) {
        tapAt({blob.x - side * 0.7f + jitter, blob.y - 0.5f, 0});
        return;
    }
    const float lean = clampf(toTarget * 0.6f, -kMaxLean, kMaxLean);
    tapAt({blob.x - lean + jitter, blob.y - kTapBelow + random_.range(-0.05f, 0.05f), 0});
}

nlohmann::ordered_json Autoplay::report() const {
    nlohmann::ordered_json j;
    j["height"] = shortestFloat(height);
    j["endedBy"] = endedBy;
    j["taps"] = taps;
    return j;
}

void attachAutoplay(Scene& scene) {
    if (scene.findComponent<Autoplay>()) return;
    scene.createObject("Autoplay").addComponent<Autoplay>();
}

nlohmann::ordered_json autoplayReport(Scene& scene) {
    if (Autoplay* bot = scene.findComponent<Autoplay>()) return bot->report();
    nlohmann::ordered_json j;
    j["height"] = 0;
    j["endedBy"] = "running";
    j["taps"] = 0;
    return j;
}

}  // namespace gloom

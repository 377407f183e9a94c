/*
 * Takes a snapshot of the engine when a played recording moves on to another scene, and compares
 * the next recording's start with it. The order for each recording is refusal() against the old
 * snapshot, then watch(), which clears it, then playing, which may fill it again. The snapshot
 * uses the recorder's own ReplayStart type, so fields can be compared one to one.
 */
#include "server/verify/RunContinuation.h"

#include "platform/replay/ReplayRecorder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"

namespace gloom::server {

void RunContinuation::watch(Engine& engine) {
    left_.reset();
    // The observer keeps a pointer to this object and a reference to the engine, so both must be
    // alive whenever a scene is activated.
    engine.scenes().setActivationObserver([this, &engine](const std::string& scene) {
        // The first scene wins; later activations in the same recording leave the snapshot alone.
        if (!left_) take(engine, scene);
    });
}

void RunContinuation::take(Engine& engine, const std::string& scene) {
    ReplayStart s;
    s.scene = scene;
    s.randomState = engine.random().state();
    const Time::State clock = engine.time().state();
    s.clock = {clock.scaledTime, clock.realTime, clock.frameCount, clock.timeScale};
    const Input::State input = engine.input().state();
    for (const Touch& t : input.touches) s.touches.push_back({t.fingerId, t.position, static_cast<std::uint8_t>(t.phase)});
    for (const Input::Event& e : input.pending) s.pendingInput.push_back(replayEventOf(e));
    s.primaryPosition = input.primaryPosition;
    s.primaryHeld = input.primaryHeld;
    s.backHeld = input.backHeld;
    s.screenWidth = engine.input().screenWidth();
    s.screenHeight = engine.input().screenHeight();
    if (const ProfileStore* profile = engine.tryService<ProfileStore>()) s.profile = profile->entries();
    left_ = std::move(s);
}

std::string RunContinuation::refusal(const ReplayStart& previous, const ReplayStart& next) const {
    if (!left_) return "the recording before it does not end by taking the run up again";
    const ReplayStart& left = *left_;
    if (next.scene != left.scene) return "the run went on in another scene";
    // take() does not fill these four fields, so they are compared with the start of the previous
    // recording instead of the snapshot.
    if (next.gameVersion != previous.gameVersion || next.today != previous.today || next.settings != previous.settings ||
        next.seed != previous.seed)
        return "it was recorded in another session of the game";
    if (next.screenWidth != left.screenWidth || next.screenHeight != left.screenHeight)
        return "it was recorded on another screen";
    if (next.randomState != left.randomState) return "its random source is not where the run left it";
    // Compared exactly, without tolerance: a continued run has to resume from the very same clock
    // values.
    if (!(next.clock == left.clock)) return "its clocks are not where the run left them";
    if (next.touches != left.touches || next.pendingInput != left.pendingInput ||
        !(next.primaryPosition == left.primaryPosition) || next.primaryHeld != left.primaryHeld ||
        next.backHeld != left.backHeld)
        return "its input is not where the run left it";
    if (next.profile != left.profile) return "its profile is not the one the run left";
    return {};
}

}  // namespace gloom::server

/*
 * Turns live play into a Replay held in replay_, which is empty while nothing is recorded.
 * Building a scene closes the open recording and, if the setup wants that scene, starts one from a
 * snapshot of the clock, random state, input, settings and profile. Input, presses and text gather
 * in queued_ until beforeFrame() moves them into a new frame with its duration. Answers join the
 * latest frame, provided the same recording gave out their number. finish() hands the result to
 * finished_.
 */
#include "platform/replay/ReplayRecorder.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"

namespace gloom {

ReplayEvent replayEventOf(const Input::Event& e) {
    switch (e.kind) {
        case Input::Event::Press:
            return ReplayEvent::touch(ReplayEventKind::FingerPress, e.finger, e.position);
        case Input::Event::Move:
            return ReplayEvent::touch(ReplayEventKind::FingerMove, e.finger, e.position);
        case Input::Event::Release:
            return ReplayEvent::touch(ReplayEventKind::FingerRelease, e.finger, e.position);
        case Input::Event::BackPress:
            return ReplayEvent::plain(ReplayEventKind::BackPress);
        case Input::Event::BackRelease:
            return ReplayEvent::plain(ReplayEventKind::BackRelease);
    }
    return ReplayEvent::plain(ReplayEventKind::BackRelease);
}

// The finger and position are written to out even when the result is false, while its kind is then
// left as it was, so use out only after a true result.
bool inputEventOf(const ReplayEvent& e, Input::Event& out) {
    out.finger = e.finger;
    out.position = e.position;
    switch (e.kind) {
        case ReplayEventKind::FingerPress:
            out.kind = Input::Event::Press;
            return true;
        case ReplayEventKind::FingerMove:
            out.kind = Input::Event::Move;
            return true;
        case ReplayEventKind::FingerRelease:
            out.kind = Input::Event::Release;
            return true;
        case ReplayEventKind::BackPress:
            out.kind = Input::Event::BackPress;
            return true;
        case ReplayEventKind::BackRelease:
            out.kind = Input::Event::BackRelease;
            return true;
        default:
            return false;
    }
}

ReplayRecorder::ReplayRecorder(Engine& engine, Setup setup, Finished finished)
    : engine_(engine), setup_(std::move(setup)), finished_(std::move(finished)) {
    engine_.input().setObserver([this](const Input::Event& e) { inputQueued(e); });
    engine_.scenes().setActivationObserver([this](const std::string& name) { sceneBuilt(name); });
}

// The observers set by the constructor capture this, so they must be removed before the recorder
// goes. An open recording is not handed over here; call finish() first to keep it.
ReplayRecorder::~ReplayRecorder() {
    engine_.input().setObserver({});
    engine_.scenes().setActivationObserver({});
}

// The old recording is closed before the new one is set up, and events queued until now are
// dropped; input still pending in the engine is kept through pendingInput instead. Raising
// generation_ makes answers to requests of earlier recordings fail the check in recordAnswer(),
// and clearing numbers_ starts every channel again at 0.
void ReplayRecorder::sceneBuilt(const std::string& name) {
    finish();
    queued_.clear();
    if (!setup_.records || !setup_.records(name)) return;
    ++generation_;
    numbers_.clear();
    Replay r;
    ReplayStart& s = r.start;
    s.gameVersion = setup_.gameVersion;
    s.scene = name;
    s.randomState = engine_.random().state();
    s.seed = setup_.seed;
    const Time::State clock = engine_.time().state();
    s.clock = {clock.scaledTime, clock.realTime, clock.frameCount, clock.timeScale};
    const Input::State input = engine_.input().state();
    for (const Touch& t : input.touches)
        s.touches.push_back({t.fingerId, t.position, static_cast<std::uint8_t>(t.phase)});
    for (const Input::Event& e : input.pending) s.pendingInput.push_back(replayEventOf(e));
    s.primaryPosition = input.primaryPosition;
    s.primaryHeld = input.primaryHeld;
    s.backHeld = input.backHeld;
    s.screenWidth = engine_.input().screenWidth();
    s.screenHeight = engine_.input().screenHeight();
    s.today = setup_.today;
    s.settings = setup_.settings;
    if (const ProfileStore* profile = engine_.tryService<ProfileStore>()) {
        // Secrets stay out: a replay is a file a player shares and sends with a score.
        for (ProfileEntry& e : profile->entries()) {
            const bool secret =
                std::find(setup_.secretKeys.begin(), setup_.secretKeys.end(), e.key) != setup_.secretKeys.end();
            if (!secret) s.profile.push_back(std::move(e));
        }
    }
    if (setup_.servicesState) s.services = setup_.servicesState();
    // Set last, so recording() stays false while the setup's callbacks run and they see no
    // half-filled recording.
    replay_ = std::move(r);
}

void ReplayRecorder::inputQueued(const Input::Event& e) {
    if (replay_) queued_.push_back(replayEventOf(e));
}

void ReplayRecorder::beforeFrame(float dt) {
    if (!replay_) {
        queued_.clear();
        return;
    }
    replay_->frames.push_back({dt, std::move(queued_)});
    queued_.clear();
    inFrame_ = true;
    if (setup_.trackSource) {
        const float t = engine_.time().timeSinceLevelLoad();
        std::vector<ReplayTrackPoint>& track = replay_->track;
        // After a point at t = 0, a frame at 0.05 adds none and one at 0.1 does; the 1e-6 accepts
        // a gap that rounding left just short of the interval. When trackSource gives no position
        // nothing is stored, so the next frame tries again.
        if (track.empty() || t - track.back().t >= kTrackInterval - 1e-6f) {
            if (const std::optional<Vec2> at = setup_.trackSource()) track.push_back({t, *at});
        }
    }
}

void ReplayRecorder::add(ReplayEvent e) {
    if (!replay_) return;
    // Outside a frame (before the runner's next beforeFrame) it waits with the input.
    if (replay_->frames.empty() || !inFrame_) {
        // Before the recording's first frame there is nothing to append to; the queue becomes part
        // of that frame in beforeFrame().
        queued_.push_back(std::move(e));
        return;
    }
    replay_->frames.back().events.push_back(std::move(e));
}

void ReplayRecorder::recordPress(const std::string& objectName) {
    if (replay_) queued_.push_back(ReplayEvent::named(ReplayEventKind::PressButton, objectName));
}

void ReplayRecorder::recordText(const std::string& utf8) {
    if (replay_) queued_.push_back(ReplayEvent::named(ReplayEventKind::TypeText, utf8));
}

void ReplayRecorder::recordBackspace() {
    if (replay_) queued_.push_back(ReplayEvent::plain(ReplayEventKind::Backspace));
}

// The first request on a channel gets 0 and stores 1 as the next number, so three calls return 0,
// 1 and 2. Channels count separately.
std::uint32_t ReplayRecorder::requestNumber(const std::string& channel) {
    if (!replay_) return kNotRecorded;
    for (auto& [name, next] : numbers_) {
        if (name == channel) return next++;
    }
    numbers_.emplace_back(channel, 1);
    return 0;
}

void ReplayRecorder::recordAnswer(std::uint64_t generation, const std::string& channel, std::uint32_t number,
                                  const std::string& answer) {
    if (!replay_ || generation != generation_ || number == kNotRecorded) return;
    add(ReplayEvent::answer(channel, number, answer));
}

void ReplayRecorder::finish() {
    if (!replay_) return;
    Replay done = std::move(*replay_);
    // Emptied before the callback runs, so finished_ finds recording() false and a nested finish()
    // returns at once.
    replay_.reset();
    inFrame_ = false;
    if (finished_) finished_(std::move(done));
}

}  // namespace gloom

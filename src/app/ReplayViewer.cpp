/*
 * Watches a replay through a runtime that only runs forward. advance() turns real time into whole
 * frames and seekFrame() starts over when its target lies behind; both hand the frames to run(),
 * which draws just the last one asked for. restart() parks the replaced runtime in previous_ until
 * its painted textures have been taken over. The constructor makes no runtime, so restart() has to
 * succeed before the viewer is used.
 */
#include "app/ReplayViewer.h"

#include <algorithm>
#include <utility>

#include "app/FrameDrawing.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Scene.h"
#include "runtime/GameRuntime.h"

namespace gloom {

namespace {

// Frame ends meet the times asked for within this much (sums of float durations).
constexpr double kTimeSlack = 1e-7;

}  // namespace

std::unique_ptr<ReplayViewer> ReplayViewer::open(Replay replay, const RunOptions& options, AudioOutput& audio,
                                                 std::string& error, const TextureStore* paintedArt) {
    std::unique_ptr<ReplayViewer> viewer(new ReplayViewer(std::move(replay), options, audio));
    if (!viewer->restart(error, paintedArt)) return nullptr;
    viewer->previous_.reset();
    viewer->drawNow();
    return viewer;
}

ReplayViewer::ReplayViewer(Replay replay, const RunOptions& options, AudioOutput& audio)
    : replay_(std::move(replay)), options_(options), audio_(audio) {
    options_.replayFile.clear();
    options_.recordFile.clear();
    ends_.reserve(replay_.frames.size());
    double t = 0;
    // Durations of 0.02, 0.02 and 0.03 give the ends 0.02, 0.04 and 0.07, the sorted list that
    // frameAt() searches.
    for (const ReplayFrame& f : replay_.frames) ends_.push_back(t += f.dt);
}

ReplayViewer::~ReplayViewer() {
    // The runtimes go first because they play through audio_; whatever still sounds after them is
    // then stopped.
    previous_.reset();
    runtime_.reset();
    audio_.stopAll();
}

bool ReplayViewer::restart(std::string& error, const TextureStore* art) {
    audio_.stopAll();
    // Built aside, so a failed start leaves the current runtime and frame in place.
    auto fresh = std::make_unique<GameRuntime>(options_, audio_, &replay_);
    if (!fresh->startReplay(error)) return false;
    // The scene is built, so its scenery's textures are known too.
    if (art) fresh->textures().adoptPainted(*art);
    previous_ = std::exchange(runtime_, std::move(fresh));
    runtime_->engine().setDrawHook([this](Scene& scene) {
        if (drawing_) drawFrame(scene, picture_, screenWidth(), screenHeight());
    });
    frame_ = 0;
    pending_ = 0;
    ++starts_;
    return true;
}

const TextureStore& ReplayViewer::textures() const {
    return runtime_->textures();
}

void ReplayViewer::drawNow() {
    if (Scene* scene = runtime_->engine().scene()) drawFrame(*scene, picture_, screenWidth(), screenHeight());
}

void ReplayViewer::run(std::size_t frames) {
    for (std::size_t k = 0; k < frames && !runtime_->replayFinished(); ++k) {
        drawing_ = k + 1 == frames;
        runtime_->frame(runtime_->replayFrame());
        frame_ = runtime_->replayFrameIndex();
        if (observer_) observer_(frame_, runtime_->engine());
    }
    drawing_ = false;
}

void ReplayViewer::advance(double realSeconds) {
    const bool heard = !paused_ && !ended() && speed_ == 1;
    audio_.setMuted(!heard);
    if (paused_ || ended()) return;
    // The cap grows with the speed: at 4x one call plays at most 1 replay second. With 0.05
    // pending and frames of 0.02, two frames run and 0.01 waits for the next call.
    pending_ = std::min(pending_ + realSeconds * speed_, kMostSecondsPerAdvance * speed_);
    std::size_t target = frame_;
    while (target < frameCount() && replay_.frames[target].dt <= pending_ + kTimeSlack) {
        pending_ -= replay_.frames[target].dt;
        ++target;
    }
    if (target == frameCount()) pending_ = 0;
    run(target - frame_);
}

void ReplayViewer::setPaused(bool paused) {
    paused_ = paused;
    if (paused) audio_.setMuted(true);
}

void ReplayViewer::setSpeed(int speed) {
    if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) == std::end(kSpeeds)) return;
    speed_ = speed;
    if (speed != 1) audio_.setMuted(true);
}

void ReplayViewer::seekFrame(std::size_t frames) {
    frames = std::min(frames, frameCount());
    // Stays muted until advance() next finds the replay playing at normal speed.
    audio_.setMuted(true);
    if (frames < frame_) {
        // It started once already, so it starts again the same way.
        std::string error;
        if (!restart(error, &runtime_->textures())) return;
    }
    pending_ = 0;
    // run(0) draws nothing, so the state before the first frame is drawn here.
    if (frames == 0) drawNow();
    run(frames - frame_);
    // What the frames up to here brought (scenery made when first met) was painted before, too.
    if (previous_) runtime_->textures().adoptPainted(previous_->textures());
    previous_.reset();
}

void ReplayViewer::seekTime(double seconds) {
    seekFrame(frameAt(seconds));
}

void ReplayViewer::playAgain() {
    seekFrame(0);
    paused_ = false;
}

double ReplayViewer::timeAt(std::size_t frames) const {
    if (frames == 0 || ends_.empty()) return 0;
    return ends_[std::min(frames, ends_.size()) - 1];
}

std::size_t ReplayViewer::frameAt(double seconds) const {
    // Counts the ends at or before the time: with ends 0.02, 0.04 and 0.07, both 0.04 and 0.05
    // give 2.
    return static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), seconds + kTimeSlack) - ends_.begin());
}

}  // namespace gloom

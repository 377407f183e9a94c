#pragma once
// One replay being watched: a runtime of its own built from the replay (GameRuntime with its own
// in-memory profile and the recorded answers of the outside world), played with the recorded frame
// durations at 1, 2 or 4 times the real time it is given, paused, or moved to any frame. Moving back
// starts the replay again in a fresh runtime and runs the frames up to the target without drawing
// them; only the frame shown is drawn, into picture(), at the recorded screen size. At the end it stays
// on the last frame. The replayed game gets nothing but the recorded input.
//
// Its sounds go through WatchAudio: heard at normal speed only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/WatchAudio.h"
#include "platform/render/DrawList.h"
#include "platform/replay/Replay.h"
#include "runtime/RunOptions.h"

namespace gloom {

class Engine;
class GameRuntime;
class TextureStore;

class ReplayViewer {
public:
    static constexpr int kSpeeds[] = {1, 2, 4};
    // The most replay time one call of advance() plays at normal speed: a window that stalled does not
    // make the replay rush to catch up.
    static constexpr double kMostSecondsPerAdvance = 0.25;

    // The replay ready to watch on its first frame, or none with `error` saying why it cannot be played
    // here (another version of the game, a scene this game does not have). `paintedArt`: a texture store
    // of the same game whose painted art the replay may take instead of painting it again.
    static std::unique_ptr<ReplayViewer> open(Replay replay, const RunOptions& options, AudioOutput& audio,
                                              std::string& error, const TextureStore* paintedArt = nullptr);
    ~ReplayViewer();
    ReplayViewer(const ReplayViewer&) = delete;
    ReplayViewer& operator=(const ReplayViewer&) = delete;

    // Plays the frames that `realSeconds` at the current speed hold (none while paused or at the end).
    void advance(double realSeconds);
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    void setSpeed(int speed);  // one of kSpeeds; others are ignored
    int speed() const { return speed_; }
    // Shows the state after `frames` frames (at most all of them).
    void seekFrame(std::size_t frames);
    // Shows the frame playing at `seconds` of the recording's real time.
    void seekTime(double seconds);
    // From the start again, playing.
    void playAgain();

    bool ended() const { return frame_ >= frameCount(); }
    std::size_t frame() const { return frame_; }  // frames played
    std::size_t frameCount() const { return replay_.frames.size(); }
    double time() const { return timeAt(frame_); }  // recorded real seconds played
    double duration() const { return timeAt(frameCount()); }
    double timeAt(std::size_t frames) const;
    // How many frames have ended by `seconds`.
    std::size_t frameAt(double seconds) const;

    const DrawList& picture() const { return picture_; }
    int screenWidth() const { return replay_.start.screenWidth; }
    int screenHeight() const { return replay_.start.screenHeight; }
    GameRuntime& runtime() { return *runtime_; }
    const TextureStore& textures() const;
    bool soundMuted() const { return audio_.muted(); }
    // Sees every frame played, right after it ran, with the number of frames played then (traces, tests).
    void setFrameObserver(std::function<void(std::size_t, Engine&)> observer) { observer_ = std::move(observer); }
    // How often the replay was started from its beginning (once when opened).
    int starts() const { return starts_; }

private:
    ReplayViewer(Replay replay, const RunOptions& options, AudioOutput& audio);
    // A fresh runtime on the replay's first frame, taking the art painted in `art`; the one it replaces
    // waits in previous_ until the new one has caught up with the frame sought.
    bool restart(std::string& error, const TextureStore* art);
    void run(std::size_t frames);  // the last one drawn
    void drawNow();

    Replay replay_;
    RunOptions options_;
    WatchAudio audio_;  // before the runtime, which plays through it
    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<GameRuntime> previous_;
    std::vector<double> ends_;  // the recorded real time at the end of each frame
    DrawList picture_;
    bool drawing_ = false;  // the frame running now is the one shown
    bool paused_ = false;
    int speed_ = 1;
    std::size_t frame_ = 0;
    double pending_ = 0;  // replay seconds given but not yet a whole frame
    int starts_ = 0;
    std::function<void(std::size_t, Engine&)> observer_;
};

}  // namespace gloom

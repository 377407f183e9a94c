#pragma once
// A run of the game played headless by its bot, as a player signed in to the online service: the
// replays a real player's game would send with its score. The player is known by the id and token the
// options give (as kept in a profile); a server URL where nothing listens leaves every report waiting,
// which still records a true run. The run scene is loaded at once on a profile past its first launch.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/RecordingAudio.h"
#include "platform/replay/Replay.h"
#include "runtime/GameRuntime.h"
#include "server/verify/ReportedScores.h"

namespace gloom::test {

struct BotRunOptions {
    std::string playerId = "1";
    std::string playerName = "Bot";
    std::string token = std::string(64, 'a');
    std::string serverUrl = "http://127.0.0.1:9";  // nothing listens there
    unsigned long long seed = 3;
    long long maxFrames = 60 * 300;  // five minutes at 60 frames a second
    std::string profilePath;         // "" for a fresh one of the run's own
};

class BotRun {
public:
    explicit BotRun(const BotRunOptions& options);
    ~BotRun();

    // Plays frames at 1/60 s until the run reports a score; false when it has not within the frames.
    bool playToScore();
    // Takes the ended run up again where it ended, as the result panel's Continue does (for a heart):
    // the run scene is built again and recorded anew. False when the button is not there.
    bool takeUpRun();
    // Plays `frames` more frames, or until `done` says so (before each frame).
    void play(long long frames, const std::function<bool()>& done = {});
    // Ends the recording, as leaving the run scene would: the game keeps it and hands it on.
    void finishRecording() { runtime_->finishRecording(); }

    std::optional<long long> score() const { return reported_->on("leaderboard_up"); }
    GameRuntime& runtime() { return *runtime_; }
    // The run's recordings as the game sends them (without what the online client keeps to itself),
    // oldest first: one, or one more for each revival.
    std::vector<Replay> recordings() const;

private:
    void frame();

    BotRunOptions options_;
    RecordingAudio audio_;
    std::unique_ptr<GameRuntime> runtime_;
    std::unique_ptr<server::ReportedScores> reported_;
    int loadsSeen_ = -1;
    long long frames_ = 0;
    std::size_t reportsSeen_ = 0;
    int takenUp_ = 0;
};

// The recording's bytes, as a replay file holds them.
std::string replayBytes(const Replay& replay);

}  // namespace gloom::test

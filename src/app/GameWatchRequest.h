#pragma once
// The game's requests to watch a kept replay, as the window serves them: a request is noted during the
// game's frame and taken after it, while the game waits. The last run is the one just played: a run
// still being recorded (its result panel is open) is finished first, so its replay holds every frame
// up to the request.

#include <optional>

#include "frontend/WatchRequest.h"
#include "platform/replay/Replay.h"

namespace gloom {

class GameRuntime;

class GameWatchRequest final : public WatchRequest {
public:
    explicit GameWatchRequest(GameRuntime& runtime) : runtime_(runtime) {}

    void watch(Run run) override { wanted_ = run; }
    bool canWatch(Run run) const override;
    bool pending() const { return wanted_.has_value(); }
    // The replay asked for since the last call, if it is kept (a warning in the log when not).
    std::optional<Replay> take();

private:
    GameRuntime& runtime_;
    std::optional<Run> wanted_;
};

}  // namespace gloom

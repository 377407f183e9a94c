#pragma once
// Where a played recording left the game when it ended by building the next run scene (a revival
// reloads the run): the same starting point a recorder takes there, so the next recording of the run
// can be held against it. A later recording is only played when it starts exactly where the one before
// it ended: the profile the run left (the revival's saved climb, height and tally among it), the random
// source, the clocks and the input, on the same screen, day and settings.

#include <optional>
#include <string>

#include "platform/replay/Replay.h"

namespace gloom {
class Engine;
}

namespace gloom::server {

class RunContinuation {
public:
    // Watches `engine` for the next scene it builds (once its replay has started).
    void watch(Engine& engine);
    // Why `next` does not take up the run where the watched engine left it, or "".
    std::string refusal(const ReplayStart& previous, const ReplayStart& next) const;

private:
    void take(Engine& engine, const std::string& scene);

    std::optional<ReplayStart> left_;  // the fields a recorder would have taken
};

}  // namespace gloom::server

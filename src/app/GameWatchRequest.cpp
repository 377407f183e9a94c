#include "app/GameWatchRequest.h"

#include <utility>

#include "platform/replay/ReplayLibrary.h"
#include "platform/services/Log.h"
#include "runtime/GameRuntime.h"

namespace gloom {

std::optional<Replay> GameWatchRequest::take() {
    const std::optional<Run> run = std::exchange(wanted_, std::nullopt);
    if (!run) return std::nullopt;
    if (*run == Run::Last) runtime_.finishRecording();
    std::optional<Replay> replay = *run == Run::Last ? runtime_.replays().recent(0) : runtime_.replays().best();
    if (!replay)
        runtime_.log().warning(*run == Run::Last ? "No replay of the last run is kept"
                                                 : "No replay of the best run is kept");
    return replay;
}

}  // namespace gloom

/*
 * Tells whether a kept replay can be watched and hands over the one asked for, clearing the
 * request as it is read.
 */
#include "app/GameWatchRequest.h"

#include <utility>

#include "platform/replay/ReplayLibrary.h"
#include "platform/services/Log.h"
#include "runtime/GameRuntime.h"

namespace gloom {

bool GameWatchRequest::canWatch(Run run) const {
    const ReplayLibrary& library = runtime_.replays();
    if (run == Run::Last) return true;  // the run just played, by this build
    const std::optional<ReplayLibrary::Entry> best = library.bestEntry();
    // Having no best replay, or one recorded by another gameVersion(), makes the answer no.
    return best && best->version == gameVersion();
}

std::optional<Replay> GameWatchRequest::take() {
    // The request is emptied before the lookup, so a missing replay is warned about once and not
    // sought again.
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

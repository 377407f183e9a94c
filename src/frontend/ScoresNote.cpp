/*
 * Turns the client's reported home, reachability and queue length into at most one line of the
 * word table.
 */
#include "frontend/ScoresNote.h"

#include "platform/services/GameServices.h"

namespace gloom {

std::optional<Word> ScoresNote::words(const GameServices* services) {
    if (!services) return std::nullopt;
    switch (services->scoresHome()) {
        case ScoresHome::ThisDevice:
            return Word::ScoresOnThisDevice;
        case ScoresHome::Online:
            // Reachability is tested before the queue, so reports still queued while the server
            // answers do not change the line.
            if (services->reachable()) return Word::ScoresOnline;
            return services->queuedReports() > 0 ? Word::ScoresOfflineWaiting : Word::ScoresOffline;
        case ScoresHome::None:
            break;
    }
    return std::nullopt;
}

}  // namespace gloom

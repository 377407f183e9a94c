#include "frontend/ScoresNote.h"

#include "platform/services/GameServices.h"

namespace gloom {

std::string ScoresNote::text(const GameServices* services) {
    if (!services) return {};
    switch (services->scoresHome()) {
        case ScoresHome::ThisDevice:
            return kOnThisDevice;
        case ScoresHome::Online:
            if (services->reachable()) return kOnline;
            return services->queuedReports() > 0 ? kOfflineWaiting : kOffline;
        case ScoresHome::None:
            break;
    }
    return {};
}

}  // namespace gloom

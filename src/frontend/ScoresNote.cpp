#include "frontend/ScoresNote.h"

#include "platform/services/LocalGameServices.h"

namespace gloom {

std::string ScoresNote::text(const GameServices* services) {
    if (dynamic_cast<const LocalGameServices*>(services)) return kOnThisDevice;
    return {};
}

}  // namespace gloom

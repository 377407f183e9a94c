/*
 * Maps each ReviewError to the fixed text of its name; a value outside the enum falls past the
 * switch to "Unknown".
 */
#include "platform/services/ReviewFlow.h"

namespace gloom {

const char* reviewErrorName(ReviewError error) {
    switch (error) {
        case ReviewError::None:
            return "None";
        case ReviewError::StoreNotFound:
            return "StoreNotFound";
        case ReviewError::NoInfo:
            return "NoInfo";
        case ReviewError::LaunchFailed:
            return "LaunchFailed";
    }
    return "Unknown";
}

}  // namespace gloom

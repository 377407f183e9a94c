#include "platform/sdl/SdlTtfLock.h"

namespace gloom::sdl {

std::mutex& ttfLock() {
    static std::mutex lock;  // guards SDL_ttf's own process-wide state, see the header
    return lock;
}

}  // namespace gloom::sdl

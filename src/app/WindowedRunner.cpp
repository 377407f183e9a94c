#include "app/WindowedRunner.h"

#include <cstdio>

namespace gloom {

int runWindowed(const RunOptions&) {
    std::fprintf(stderr, "gloomhop: the window is not ready yet; use --headless\n");
    return 1;
}

}  // namespace gloom

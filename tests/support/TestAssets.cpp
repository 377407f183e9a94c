#include "support/TestAssets.h"

#include <cstdlib>

namespace gloom::test {

std::string assetsDir() {
    if (const char* dir = std::getenv("GLOOMHOP_ASSETS"); dir && *dir) return dir;
    return GLOOMHOP_SOURCE_ASSETS;
}

}  // namespace gloom::test

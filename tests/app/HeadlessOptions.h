#pragma once
// The options of a headless game runtime for the app tests: no window, the game's own assets.

#include "app/CommandLine.h"
#include "runtime/GameRuntime.h"

namespace gloom::test {

inline RunOptions headlessOptions() {
    RunOptions o;
    o.headless = true;
    o.assetsDir = findAssetsDir("", "").string();
    return o;
}

}  // namespace gloom::test

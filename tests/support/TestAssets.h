#pragma once
// The game's assets folder for tests: GLOOMHOP_ASSETS when it is set, else the assets of the source
// tree the tests were built from, so a test program runs the same from ctest or straight from the
// build folder.

#include <string>

namespace gloom::test {

std::string assetsDir();

}  // namespace gloom::test

#pragma once
// The game's assets folder for tests: GLOOMHOP_ASSETS when it is set, else the assets of the source
// tree the tests were built from, so a test program runs the same from ctest or straight from the
// build folder.

#include <string>

namespace gloom {
class ResourceStore;
}

namespace gloom::test {

std::string assetsDir();

// Every word table of the game's assets ("Languages/en" and the others) added to `store` as a text,
// so a store of any folder hands out the shipped words, as the game does.
void addWordTables(ResourceStore& store);

}  // namespace gloom::test

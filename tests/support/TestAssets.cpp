/*
 * Finds the assets folder and loads its word tables into a store for tests.
 */
#include "support/TestAssets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/ResourceStore.h"

namespace gloom::test {

std::string assetsDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("GLOOMHOP_ASSETS"); dir && *dir) return dir;
    return GLOOMHOP_SOURCE_ASSETS;
}

void addWordTables(ResourceStore& store) {
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir() + "/Languages")) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The key drops the extension: en.txt becomes "Languages/en".
        store.addText("Languages/" + entry.path().stem().string(), text.str());
    }
}

}  // namespace gloom::test

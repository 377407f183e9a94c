// Linked into every test program: before any test runs, GLOOMHOP_ASSETS gets the source tree's assets
// folder unless the caller (ctest, or a person trying another folder) has set it already. Tests that
// read the variable then find the game's assets when their program is started by hand.

#include <cstdlib>

namespace {

[[maybe_unused]] const bool kAssetsDefaultSet = setenv("GLOOMHOP_ASSETS", GLOOMHOP_SOURCE_ASSETS, /*overwrite=*/0) == 0;

}  // namespace

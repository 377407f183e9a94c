/*
 * Picks the quest file's path: the environment's folder if one is set, else the first of four
 * folders that holds the file, else a relative path.
 */
#include "BundledQuests.h"

#include <cstdlib>
#include <filesystem>

namespace gloom::server {

std::string bundledQuestFile() {
    namespace fs = std::filesystem;
    constexpr const char* kFile = "Quests.json";
    // Returned without an existence test, so a wrong folder here does not fall through to the
    // others.
    if (const char* env = std::getenv("GLOOMHOP_ASSETS"); env && *env) return (fs::path(env) / kFile).string();
    std::error_code ec;
    // On failure the path is empty, which makes the first two folders relative to the working
    // directory.
    const fs::path program = fs::canonical("/proc/self/exe", ec);
    const fs::path dir = program.parent_path();
    for (const fs::path& folder : {dir / ".." / "share" / "gloomhop" / "assets", dir / "assets",
                                   fs::path(GLOOMHOP_SOURCE_ASSETS), fs::current_path(ec) / "assets"}) {
        if (fs::exists(folder / kFile, ec)) return (folder / kFile).string();
    }
    return (fs::path("assets") / kFile).string();
}

}  // namespace gloom::server

/*
 * Draws the given list again with an off-screen renderer and saves it as a PNG named after the
 * local time; the log line is written only when the save succeeds.
 */
#include "app/WindowScreenshot.h"

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/services/Log.h"

namespace gloom {

void saveWindowScreenshot(const DrawList& list, const TextureStore& textures, Log& log) {
    std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "gloomhop-%Y%m%d-%H%M%S.png", std::localtime(&now));
    const std::string path = (std::filesystem::current_path() / name).string();
    OffscreenRenderer offscreen;
    if (offscreen.savePng(list, textures, path)) log.info("Screenshot saved: " + path);
}

}  // namespace gloom

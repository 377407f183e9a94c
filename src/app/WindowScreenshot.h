#pragma once
// F12 in the window: the picture on screen written as "gloomhop-YYYYMMDD-HHMMSS.png" in the current
// folder, with a line in the log.

namespace gloom {

class Log;
class TextureStore;
struct DrawList;

void saveWindowScreenshot(const DrawList& list, const TextureStore& textures, Log& log);

}  // namespace gloom

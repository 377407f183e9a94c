#pragma once
// PNG files for screenshots and art sheets, read and written with SDL_image.

#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace gloom {

// False when the file cannot be written completely (no such folder, a full disk).
bool savePngFile(const Image& image, const std::string& path);
std::optional<Image> loadPngFile(const std::string& path);  // empty when the file cannot be read

}  // namespace gloom

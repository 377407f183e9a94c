#include "platform/sdl/PngFile.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/SdlHandles.h"

namespace gloom {

bool savePngFile(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    // The surface borrows the image's bytes: RGBA32 is R, G, B, A in memory, as Rgba8 is.
    sdl::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels().data()),
                                                                  image.width(), image.height(), 32, image.width() * 4,
                                                                  SDL_PIXELFORMAT_RGBA32));
    return surface && IMG_SavePNG(surface.get(), path.c_str()) == 0;
}

std::optional<Image> loadPngFile(const std::string& path) {
    sdl::SurfaceHandle loaded(IMG_Load(path.c_str()));
    if (!loaded) return std::nullopt;
    sdl::SurfaceHandle rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.at(0, y), static_cast<const Uint8*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace gloom

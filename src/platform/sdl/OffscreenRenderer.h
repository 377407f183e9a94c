#pragma once
// Draws a draw list with SDL's software renderer into a memory surface, so a picture of a frame can be
// taken with no display and no video driver (headless screenshots, tests, art sheets).

#include <memory>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "platform/render/TextureStore.h"
#include "platform/sdl/FontPaths.h"

namespace gloom {

class OffscreenRenderer {
public:
    explicit OffscreenRenderer(FontPaths fonts = {});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the list at its own size (list.width x list.height, at least 1 x 1). False when SDL cannot
    // make the surface or renderer.
    bool draw(const DrawList& list, const TextureStore& textures);
    // The picture of the last draw (empty before the first).
    Image image() const;
    // Draws and returns the picture.
    Image render(const DrawList& list, const TextureStore& textures);
    // Draws and writes the picture as a PNG file.
    bool savePng(const DrawList& list, const TextureStore& textures, const std::string& path);

    bool fontsAvailable() const;  // text can be drawn (SDL_ttf and the regular face)
    std::size_t textureUploads() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gloom

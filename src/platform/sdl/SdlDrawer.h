#pragma once
// Draws the frame's draw list with an SDL renderer: textured and coloured triangles, text in the
// game's font, clip rectangles, alpha blending. Used by the window and by the offscreen renderer.

#include <cstddef>
#include <memory>

#include "platform/render/DrawList.h"
#include "platform/render/TextureStore.h"
#include "platform/sdl/FontPaths.h"

struct SDL_Renderer;

namespace gloom {

class SdlDrawer {
public:
    // The renderer is not owned and must outlive the drawer. SDL_ttf must be initialised while the
    // drawer draws text (the window and the offscreen renderer do it).
    explicit SdlDrawer(SDL_Renderer* renderer, FontPaths fonts = {}, std::size_t textCacheCapacity = 512);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Fills the renderer's viewport with the list's clear colour and draws its items back to front.
    // Textures are uploaded once per version; text textures are cached. With `onlyChanges` (a software
    // renderer whose target still holds the last frame this drawer drew) only the parts where items
    // changed are drawn again (see SdlDamage).
    void draw(const DrawList& list, const TextureStore& textures, bool onlyChanges = false);

    bool fontsAvailable();
    std::size_t textureUploads() const;  // textures (and prepared sprite copies) uploaded so far
    std::size_t cachedTexts() const;
    std::size_t textCacheCapacity() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gloom

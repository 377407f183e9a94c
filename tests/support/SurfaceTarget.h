#pragma once
// For tests of drawing: a software renderer on a memory surface, as a window's software renderer draws
// into its surface, with one kept SdlDrawer. Header only: the test programs that use it link the SDL
// platform library themselves.

#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlHandles.h"

namespace gloom::test {

class SurfaceTarget {
public:
    SurfaceTarget(int w, int h)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
          drawer_(std::make_unique<SdlDrawer>(renderer_.get())) {}
    ~SurfaceTarget() { drawer_.reset(); }

    // Draws the list (only what changed since the last draw when `onlyChanges`) and gives the pixels.
    std::vector<Uint32> draw(const DrawList& list, const TextureStore& textures, bool onlyChanges) {
        drawer_->draw(list, textures, onlyChanges);
        SDL_RenderFlush(renderer_.get());
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + surface_->w * surface_->h};
    }

private:
    sdl::TtfLibrary ttf_;
    sdl::SurfaceHandle surface_;
    sdl::RendererHandle renderer_;
    std::unique_ptr<SdlDrawer> drawer_;
};

}  // namespace gloom::test

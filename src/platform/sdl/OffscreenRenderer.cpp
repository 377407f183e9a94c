/*
 * Draws lists into a memory surface and copies the pixels out as an Image. Everything starts with
 * draw(), which has prepare() fit the surface, renderer and drawer to the list's size and keeps
 * them while that size stays the same. render() and savePng() draw first, then read the result
 * through image().
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <algorithm>

#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"

namespace gloom {

struct OffscreenRenderer::Impl {
    FontPaths fonts;
    sdl::TtfLibrary ttf;  // text only; no video subsystem is needed for software drawing
    sdl::SurfaceHandle surface;
    sdl::RendererHandle renderer;
    std::unique_ptr<SdlDrawer> drawer;  // declared last: destroyed before the renderer it uses
    bool drawn = false;
    bool fontsOk = false;

    // The drawer goes before its renderer, and the renderer before the surface it draws into.
    ~Impl() {
        drawer.reset();
        renderer.reset();
    }

    // A new size replaces all three objects, since the drawer is tied to one renderer;
    // textureUploads() then counts from the new drawer.
    bool prepare(int w, int h) {
        if (surface && surface->w == w && surface->h == h) return true;
        drawer.reset();
        renderer.reset();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!surface) return false;
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) {
            // Without this, the next call at the same size would take the early return with no
            // renderer.
            surface.reset();
            return false;
        }
        drawer = std::make_unique<SdlDrawer>(renderer.get(), fonts);
        return true;
    }
};

OffscreenRenderer::OffscreenRenderer(FontPaths fonts) : impl_(std::make_unique<Impl>()) {
    impl_->fonts = std::move(fonts);
    // A temporary font set answers this once, so fontsAvailable() works before any drawer exists.
    impl_->fontsOk = impl_->ttf.ok() && sdl::SdlFonts(impl_->fonts, 2).available();
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::draw(const DrawList& list, const TextureStore& textures) {
    if (!impl_->prepare(std::max(1, list.width), std::max(1, list.height))) return false;
    impl_->drawer->draw(list, textures);
    // SDL may queue draw commands; the flush makes them reach the surface before its pixels are
    // read.
    SDL_RenderFlush(impl_->renderer.get());
    impl_->drawn = true;
    return true;
}

Image OffscreenRenderer::image() const {
    // After a failed resize `drawn` is still true but the surface is gone, so both are checked.
    if (!impl_->drawn || !impl_->surface) return {};
    SDL_Surface* s = impl_->surface.get();
    Image out(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            // Shifts work on the pixel's value, whatever the byte order: 0xFF102030 gives red
            // 0x10, green 0x20, blue 0x30, alpha 0xFF.
            out.at(x, y) = Rgba8{Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
        }
    }
    SDL_UnlockSurface(s);
    return out;
}

Image OffscreenRenderer::render(const DrawList& list, const TextureStore& textures) {
    return draw(list, textures) ? image() : Image{};
}

bool OffscreenRenderer::savePng(const DrawList& list, const TextureStore& textures, const std::string& path) {
    return draw(list, textures) && savePngFile(image(), path);
}

bool OffscreenRenderer::fontsAvailable() const {
    return impl_->fontsOk;
}

std::size_t OffscreenRenderer::textureUploads() const {
    return impl_->drawer ? impl_->drawer->textureUploads() : 0;
}

}  // namespace gloom

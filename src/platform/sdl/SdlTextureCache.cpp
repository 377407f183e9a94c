/*
 * Keeps one SDL texture per texture id, in a vector indexed by the id. get compares the stored
 * version with the store's, and on a difference converts the pixels to ARGB and uploads them,
 * reusing the texture while the image size is unchanged.
 */
#include "platform/sdl/SdlTextureCache.h"

namespace gloom::sdl {

SDL_Texture* SdlTextureCache::get(SDL_Renderer* renderer, const TextureStore& store, TextureId id) {
    // Ids and versions have meaning only within one store, so a different store empties the cache.
    if (store_ != &store) {
        clear();
        store_ = &store;
    }
    if (id >= entries_.size()) entries_.resize(id + 1);
    Entry& e = entries_[id];
    std::uint32_t version = store.version(id);
    // A failed creation leaves no texture, so the next call tries again even though the version
    // matches.
    if (e.texture && e.version == version) return e.texture.get();
    const Image& image = store.image(id);
    e.version = version;
    if (image.empty()) {
        e.texture.reset();
        return nullptr;
    }
    if (!e.texture || e.width != image.width() || e.height != image.height()) {
        e.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width(),
                                          image.height()));
        if (!e.texture) return nullptr;
        e.width = image.width();
        e.height = image.height();
        SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    }
    const auto& pixels = image.pixels();
    scratch_.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Rgba8& p = pixels[i];
        // Packed as alpha, red, green, blue from the top byte: opaque r 255, g 128, b 0 gives
        // 0xffff8000.
        scratch_[i] = (std::uint32_t(p.a) << 24) | (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b;
    }
    SDL_UpdateTexture(e.texture.get(), nullptr, scratch_.data(), image.width() * 4);
    ++uploads_;
    return e.texture.get();
}

void SdlTextureCache::clear() {
    entries_.clear();
    store_ = nullptr;
}

}  // namespace gloom::sdl

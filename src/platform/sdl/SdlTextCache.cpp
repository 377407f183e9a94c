/*
 * Renders a string with SDL_ttf into a texture once and returns the same texture while its entry
 * lasts. A list in order of use owns the textures and a hash index points into it; a hit moves to
 * the front and the overflow leaves from the back. The key does not name the renderer, so one
 * cache serves one renderer.
 */
#include "platform/sdl/SdlTextCache.h"

#include <functional>

namespace gloom::sdl {

std::size_t SdlTextCache::KeyHash::operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.size));
    mix(k.bold ? 1 : 0);
    mix(static_cast<std::size_t>(k.wrapWidth));
    mix(static_cast<std::size_t>(k.align + 1));
    return h;
}

const TextTexture* SdlTextCache::get(SDL_Renderer* renderer, SdlFonts& fonts, const TextKey& key) {
    if (auto it = index_.find(key); it != index_.end()) {
        if (it->second != entries_.begin()) entries_.splice(entries_.begin(), entries_, it->second);
        return &entries_.front().value;
    }
    TTF_Font* font = fonts.get(key.size, key.bold);
    // Failures are not stored, so the next call for the same key tries again.
    if (!font || key.text.empty()) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    SurfaceHandle surface;
    // The plain call does not break at line feeds. The wrapped one does, and with a width of 0 it
    // breaks nowhere else.
    if (key.wrapWidth > 0 || key.text.find('\n') != std::string::npos) {
        TTF_SetFontWrappedAlign(font, key.align < 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : key.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                      : TTF_WRAPPED_ALIGN_CENTER);
        surface.reset(
            TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(key.wrapWidth)));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(font, key.text.c_str(), white));
    }
    if (!surface) return nullptr;
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    entries_.push_front(Entry{key, TextTexture{std::move(texture), surface->w, surface->h}});
    index_[key] = entries_.begin();
    // The capacity is at least 1, so the entry just added survives and the returned pointer holds
    // until a later call evicts it or clear runs.
    while (entries_.size() > capacity_) {
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return &entries_.front().value;
}

void SdlTextCache::clear() {
    index_.clear();
    entries_.clear();
}

}  // namespace gloom::sdl

/*
 * Finds a colour's tile in a list kept in order of use, or builds it on a miss and trims from the
 * back. A failed build stores nothing, so the next call tries again.
 */
#include "platform/sdl/SdlFillCache.h"

#include <vector>

namespace gloom::sdl {

SDL_Texture* SdlFillCache::get(SDL_Renderer* renderer, std::uint32_t rgb) {
    // Drops the top byte, so 0x80102030 and 0x102030 share one tile.
    rgb &= 0xffffffu;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->rgb != rgb) continue;
        if (it != entries_.begin()) entries_.splice(entries_.begin(), entries_, it);
        return entries_.front().texture.get();
    }
    // No alpha channel: the copy blends with the texture's alpha modulation alone.
    TextureHandle texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kTile, kTile));
    if (!texture) return nullptr;
    std::vector<std::uint32_t> pixels(std::size_t(kTile) * kTile, rgb);
    if (SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), kTile * 4) != 0) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    entries_.push_front(Entry{rgb, std::move(texture)});
    while (entries_.size() > capacity_) entries_.pop_back();
    // Capacity is at least 1, so trimming never removes the new front entry.
    return entries_.front().texture.get();
}

}  // namespace gloom::sdl

#pragma once
// For software renderers: large translucent fills of one colour drawn as 1:1 copies of an opaque
// tile of that colour with the fill's alpha.
//
// SDL's software renderer blends a filled rectangle pixel by pixel through its general path, several
// times slower than a copy of an opaque surface with a constant alpha. The game's dimming overlays
// and panels are few colours, so each colour's tile is made once and kept (least recently used).

#include <cstddef>
#include <cstdint>
#include <list>

#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

class SdlFillCache {
public:
    static constexpr int kTile = 256;  // tile side in pixels

    explicit SdlFillCache(std::size_t capacity = 16, std::size_t perFrame = 4)
        : capacity_(capacity), perFrame_(perFrame) {}
    // The opaque tile of a colour (0xRRGGBB); nullptr when it may not be made this frame.
    SDL_Texture* get(SDL_Renderer* renderer, std::uint32_t rgb);
    void beginFrame() { madeThisFrame_ = 0; }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint32_t rgb = 0;
        TextureHandle texture;
    };
    std::size_t capacity_, perFrame_;
    std::size_t madeThisFrame_ = 0;
    std::list<Entry> entries_;  // most recently used first
};

}  // namespace gloom::sdl

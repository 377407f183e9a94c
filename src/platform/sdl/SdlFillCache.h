#pragma once
// For software renderers: large translucent fills of one colour drawn as 1:1 copies of an opaque
// tile of that colour with the fill's alpha.
//
// SDL's software renderer blends a filled rectangle pixel by pixel through its general path, several
// times slower than a copy of an opaque surface with a constant alpha. The game's dimming overlays
// and panels are few colours, so each colour's tile is made once and kept (least recently used). A
// tile is made whenever one is missing: a fill drawn the other way would blend to slightly other
// pixels, and a target that keeps its pixels between frames must get the same ones every time.

#include <cstddef>
#include <cstdint>
#include <list>

#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

class SdlFillCache {
public:
    static constexpr int kTile = 256;  // tile side in pixels

    explicit SdlFillCache(std::size_t capacity = 16) : capacity_(capacity < 1 ? 1 : capacity) {}
    // The opaque tile of a colour (0xRRGGBB); nullptr when the renderer cannot make one.
    SDL_Texture* get(SDL_Renderer* renderer, std::uint32_t rgb);
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::uint32_t rgb = 0;
        TextureHandle texture;
    };
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
};

}  // namespace gloom::sdl

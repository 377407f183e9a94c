#pragma once
// For software renderers: axis-aligned sprite quads prepared at their drawn size and tint.
//
// SDL's software renderer blends an unscaled, unmodulated texture quickly, but it is many times slower
// once a copy is scaled or tinted (colour or alpha modulation). The game draws the same sprites at
// the same size and colour frame after frame, so each (texture, source rectangle, size, colour) is
// resampled and tinted once on the CPU and then blitted 1:1. A large quad (a background layer taller
// than the screen) is prepared in tiles, so only the tiles in view are made and a scrolling layer
// keeps its tiles. Entries are kept least-recently-used within a pixel budget. A tile is prepared
// whenever it is first needed, never put off to a later frame: the slow way draws other pixels (it
// samples and places the quad differently), and a target that keeps its pixels between frames (see
// SdlDamage) must get the same pixels for an item whatever the cache held.

#include <algorithm>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/render/TextureStore.h"
#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

struct SpriteKey {
    TextureId texture = 0;
    std::uint32_t version = 0;
    int u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // source corners in 1/16 texels (u0 > u1 flips)
    int width = 0, height = 0;           // drawn size in pixels
    std::uint32_t rgba = 0;              // tint
    int tileX = 0, tileY = 0;            // the tile's top-left inside the drawn quad, multiples of kTile
    bool operator==(const SpriteKey&) const = default;
};

// One prepared tile: its texture, and whether it has no visible pixel at all (nothing to draw) or
// only opaque ones (copied without blending).
struct SpriteTile {
    TextureHandle texture;
    int width = 0, height = 0;
    bool blank = false;
    bool opaque = false;
};

class SdlSpriteCache {
public:
    static constexpr int kTile = 256;  // tile side in drawn pixels

    explicit SdlSpriteCache(std::size_t pixelBudget = 6u << 20) : budget_(pixelBudget) {}
    // The prepared tile for a key (its size follows from the key); nullptr when it cannot be made
    // (no such texture, or the renderer cannot make one).
    const SpriteTile* get(SDL_Renderer* renderer, const TextureStore& store, const SpriteKey& key);
    std::size_t size() const { return entries_.size(); }
    std::size_t made() const { return made_; }  // prepared so far
    void clear();

    static int tileWidth(const SpriteKey& key) { return std::min(kTile, key.width - key.tileX); }
    static int tileHeight(const SpriteKey& key) { return std::min(kTile, key.height - key.tileY); }

private:
    struct KeyHash {
        std::size_t operator()(const SpriteKey& k) const;
    };
    struct Entry {
        SpriteKey key;
        SpriteTile tile;
    };
    // Fills scratch_ with the tile's pixels; tells whether all are transparent or all opaque.
    void prepare(const Image& source, const SpriteKey& key, bool& blank, bool& opaque);
    std::size_t budget_;
    std::size_t pixels_ = 0, made_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<SpriteKey, std::list<Entry>::iterator, KeyHash> index_;
    std::vector<std::uint32_t> scratch_;
};

}  // namespace gloom::sdl

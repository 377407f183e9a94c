#pragma once
// For software renderers: axis-aligned sprite quads prepared at their drawn size and tint.
//
// SDL's software renderer blends an unscaled, unmodulated texture quickly, but it is many times slower
// once a copy is scaled or tinted (colour or alpha modulation). The game draws the same sprites at
// the same size and colour frame after frame, so each (texture, source rectangle, size, colour) is
// resampled and tinted once on the CPU and then blitted 1:1. Entries are kept least-recently-used
// within a pixel budget; a frame that would prepare too many pixels draws the rest the slow way.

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
    bool operator==(const SpriteKey&) const = default;
};

class SdlSpriteCache {
public:
    explicit SdlSpriteCache(std::size_t pixelBudget = 6u << 20, std::size_t framePixelBudget = 1u << 20)
        : budget_(pixelBudget), frameBudget_(framePixelBudget) {}
    // The prepared texture for a key; nullptr when it may not be made this frame.
    SDL_Texture* get(SDL_Renderer* renderer, const TextureStore& store, const SpriteKey& key);
    void beginFrame() { madeThisFrame_ = 0; }
    std::size_t size() const { return entries_.size(); }
    std::size_t made() const { return made_; }  // prepared so far
    void clear();

private:
    struct KeyHash {
        std::size_t operator()(const SpriteKey& k) const;
    };
    struct Entry {
        SpriteKey key;
        TextureHandle texture;
    };
    void prepare(const Image& source, const SpriteKey& key);
    std::size_t budget_, frameBudget_;
    std::size_t pixels_ = 0, madeThisFrame_ = 0, made_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<SpriteKey, std::list<Entry>::iterator, KeyHash> index_;
    std::vector<std::uint32_t> scratch_;
};

}  // namespace gloom::sdl

#pragma once
// The engine's textures uploaded to one SDL renderer: each is uploaded on first use and again only
// when its version in the texture store changes.

#include <cstdint>
#include <vector>

#include "platform/render/TextureStore.h"
#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

class SdlTextureCache {
public:
    // The uploaded texture for an id; nullptr for an empty image or a failed upload.
    SDL_Texture* get(SDL_Renderer* renderer, const TextureStore& store, TextureId id);
    std::size_t uploads() const { return uploads_; }  // textures uploaded so far (tests, statistics)
    void clear();

private:
    struct Entry {
        TextureHandle texture;
        std::uint32_t version = 0;
        int width = 0, height = 0;
    };
    const TextureStore* store_ = nullptr;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> scratch_;
    std::size_t uploads_ = 0;
};

}  // namespace gloom::sdl

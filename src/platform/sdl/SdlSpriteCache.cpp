/*
 * Turns a sprite key into a texture that can be blitted 1:1. get looks the key up, and on a miss
 * has prepare resample and tint the pixels into scratch_, uploads them and evicts old tiles. The
 * list holds the tiles in order of use and the index points into it, so both must change together,
 * and pixels_ must equal the summed area of the listed tiles. The key does not name the renderer,
 * so one cache serves one renderer.
 */
#include "platform/sdl/SdlSpriteCache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace gloom::sdl {

// Each field is folded into the running hash, so order counts and swapped u0 and v0 normally hash
// differently. A field missing here would only cost collisions, while one missing from the key's
// equality would return wrong tiles.
std::size_t SdlSpriteCache::KeyHash::operator()(const SpriteKey& k) const {
    std::size_t h = k.texture;
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (std::size_t v : {std::size_t(k.version), std::size_t(k.u0), std::size_t(k.v0), std::size_t(k.u1),
                          std::size_t(k.v1), std::size_t(k.width), std::size_t(k.height), std::size_t(k.rgba),
                          std::size_t(k.tileX), std::size_t(k.tileY)}) {
        mix(v);
    }
    return h;
}

const SpriteTile* SdlSpriteCache::get(SDL_Renderer* renderer, const TextureStore& store, const SpriteKey& key) {
    if (auto it = index_.find(key); it != index_.end()) {
        // splice relinks the node without moving it, so the iterators in index_ and the tile's
        // address stay valid.
        if (it->second != entries_.begin()) entries_.splice(entries_.begin(), entries_, it->second);
        return &entries_.front().tile;
    }
    const int w = tileWidth(key), h = tileHeight(key);
    // A quad 300 wide has tiles at tileX 0 (256 wide) and 256 (44 wide); tileX 512 would give -212
    // and ends here. Passing this test also means key.width and key.height are above zero, which
    // prepare divides by.
    if (w <= 0 || h <= 0 || key.tileX < 0 || key.tileY < 0) return nullptr;
    const std::size_t area = std::size_t(w) * std::size_t(h);
    const Image& source = store.image(key.texture);
    if (source.empty()) return nullptr;
    SpriteTile tile;
    tile.width = w;
    tile.height = h;
    prepare(source, key, tile.blank, tile.opaque);
    // A blank tile is cached without a texture, so it is not resampled on each request; its area
    // still counts against the budget.
    if (!tile.blank) {
        tile.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
        if (!tile.texture) return nullptr;
        SDL_UpdateTexture(tile.texture.get(), nullptr, scratch_.data(), w * 4);
        SDL_SetTextureBlendMode(tile.texture.get(), tile.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    ++made_;
    pixels_ += area;
    entries_.push_front(Entry{key, std::move(tile)});
    index_[key] = entries_.begin();
    // The newest tile stays even when it alone exceeds the budget, because its address is about to
    // be returned. The default budget of 6291456 pixels holds 96 full tiles of 256 by 256.
    while (pixels_ > budget_ && entries_.size() > 1) {
        const Entry& old = entries_.back();
        pixels_ -= std::size_t(old.tile.width) * std::size_t(old.tile.height);
        index_.erase(old.key);
        entries_.pop_back();
    }
    return &entries_.front().tile;
}

// Resamples the source rectangle to the drawn size (bilinear, averaged over several taps when it
// shrinks) with premultiplied alpha, then tints it.
void SdlSpriteCache::prepare(const Image& source, const SpriteKey& key, bool& blank, bool& opaque) {
    const int sw = source.width(), sh = source.height();
    const float u0 = key.u0 / 16.0f, v0 = key.v0 / 16.0f, u1 = key.u1 / 16.0f, v1 = key.v1 / 16.0f;
    const float stepX = (u1 - u0) / key.width, stepY = (v1 - v0) / key.height;
    // Source texels per drawn pixel, rounded up: 48 texels drawn 20 pixels wide step by 2.4 and
    // take 3 taps. Enlarging takes 1. fabs is there because a flipped sprite has a negative step.
    const int tapsX = std::clamp(static_cast<int>(std::ceil(std::fabs(stepX))), 1, 4);
    const int tapsY = std::clamp(static_cast<int>(std::ceil(std::fabs(stepY))), 1, 4);
    const float tint[4] = {float((key.rgba >> 24) & 255) / 255.0f, float((key.rgba >> 16) & 255) / 255.0f,
                           float((key.rgba >> 8) & 255) / 255.0f, float(key.rgba & 255) / 255.0f};
    auto texel = [&](int x, int y, float* out) {
        x = std::clamp(x, 0, sw - 1);
        y = std::clamp(y, 0, sh - 1);
        const Rgba8 p = source.at(x, y);
        float a = p.a / 255.0f;
        // Colour is weighted by alpha before filtering, so the hidden colour of transparent texels
        // does not bleed into the edges.
        out[0] = p.r / 255.0f * a;
        out[1] = p.g / 255.0f * a;
        out[2] = p.b / 255.0f * a;
        out[3] = a;
    };
    const int w = tileWidth(key), h = tileHeight(key);
    scratch_.resize(std::size_t(w) * h);
    std::uint32_t all = 0xffffffffu, any = 0;
    for (int row = 0; row < h; ++row) {
        const int y = key.tileY + row;
        for (int col = 0; col < w; ++col) {
            const int x = key.tileX + col;
            float acc[4] = {0, 0, 0, 0};
            for (int ty = 0; ty < tapsY; ++ty) {
                // The final 0.5 moves from texel edges to texel centres: with v0 0, step 1 and one
                // tap, row 0 gives 0.5 - 0.5 = 0, which is texel 0 unblended.
                float sy = v0 + stepY * (y + (ty + 0.5f) / tapsY) - 0.5f;
                int iy = static_cast<int>(std::floor(sy));
                float fy = sy - iy;
                for (int tx = 0; tx < tapsX; ++tx) {
                    float sx = u0 + stepX * (x + (tx + 0.5f) / tapsX) - 0.5f;
                    int ix = static_cast<int>(std::floor(sx));
                    float fx = sx - ix;
                    float a[4], b[4], c[4], d[4];
                    texel(ix, iy, a);
                    texel(ix + 1, iy, b);
                    texel(ix, iy + 1, c);
                    texel(ix + 1, iy + 1, d);
                    for (int k = 0; k < 4; ++k) {
                        acc[k] += (a[k] * (1 - fx) + b[k] * fx) * (1 - fy) + (c[k] * (1 - fx) + d[k] * fx) * fy;
                    }
                }
            }
            const float n = 1.0f / float(tapsX * tapsY);
            float alpha = acc[3] * n * tint[3];
            std::uint32_t out = 0;
            // An alpha this small rounds to 0 in eight bits anyway, and skipping it keeps the
            // division below away from zero.
            if (alpha > 0.0005f) {
                // alpha is acc[3] * n * tint[3], so inv comes to 1 / acc[3], and each channel
                // becomes its alpha-weighted average times the tint.
                float inv = tint[3] * n / alpha;  // un-premultiply
                auto ch = [&](int k) {
                    float v = acc[k] * inv * tint[k];
                    return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
                };
                std::uint32_t a8 = static_cast<std::uint32_t>(std::min(alpha, 1.0f) * 255.0f + 0.5f);
                out = (a8 << 24) | (ch(0) << 16) | (ch(1) << 8) | ch(2);
            }
            scratch_[std::size_t(row) * w + col] = out;
            all &= out;
            any |= out;
        }
    }
    // The top byte is alpha: OR leaves it 0 only if every pixel had 0, AND leaves it 255 only if
    // every pixel had 255.
    blank = (any >> 24) == 0;
    opaque = (all >> 24) == 255;
}

// Tile pointers handed out by get end here. made_ is a running total and is not reset.
void SdlSpriteCache::clear() {
    index_.clear();
    entries_.clear();
    pixels_ = 0;
}

}  // namespace gloom::sdl

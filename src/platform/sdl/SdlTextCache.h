#pragma once
// Rendered text lines as textures, kept in a bounded least-recently-used cache. Text is rendered in
// white and tinted when drawn, so a label whose colour animates does not fill the cache.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

struct TextKey {
    std::string text;
    int size = 0;
    bool bold = false;
    int wrapWidth = 0;  // 0: one line (line feeds still break)
    int align = 0;      // -1 left, 0 centre, 1 right (lines of wrapped text)
    bool operator==(const TextKey&) const = default;
};

struct TextTexture {
    TextureHandle texture;
    int width = 0;
    int height = 0;
};

class SdlTextCache {
public:
    explicit SdlTextCache(std::size_t capacity) : capacity_(capacity < 1 ? 1 : capacity) {}
    // The texture of a text, rendered on first use; nullptr when it cannot be rendered.
    const TextTexture* get(SDL_Renderer* renderer, SdlFonts& fonts, const TextKey& key);
    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    void clear();

private:
    struct KeyHash {
        std::size_t operator()(const TextKey& k) const;
    };
    struct Entry {
        TextKey key;
        TextTexture value;
    };
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<TextKey, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace gloom::sdl

#pragma once
// The engine's textures by id: CPU images registered at start-up (procedural art) and looked up by
// name. A texture can be registered with its size and a painter instead of its pixels: the pixels are
// painted on the first request of them and kept, so a run that draws nothing paints nothing.
// Drawing backends upload each texture once per version. Used on the main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"

namespace gloom {

using TextureId = std::uint32_t;  // 0 is the plain white texture

struct TextureSize {
    int width = 0, height = 0;
    bool operator==(const TextureSize&) const = default;
};

class TextureStore {
public:
    using Painter = std::function<Image()>;

    TextureStore();
    TextureId add(const std::string& name, Image image);  // replaces a texture of the same name
    // A texture of the given size whose pixels `paint` makes when they are first asked for; the
    // painter must return an image of that size. Replaces a texture of the same name.
    TextureId addPainted(const std::string& name, TextureSize size, Painter paint);
    TextureId find(const std::string& name) const;  // 0 when unknown
    const Image& image(TextureId id) const;         // paints a texture still waiting for its pixels
    TextureSize sizeOf(TextureId id) const;         // never paints
    bool painted(TextureId id) const;               // its pixels exist (always, for `add`)
    std::uint32_t version(TextureId id) const;
    // Takes the pixels `other` has painted already for every texture here of the same name and size
    // that still waits for its painter: a second install of the same art (a replay started again)
    // paints nothing twice. Returns how many textures it took.
    std::size_t adoptPainted(const TextureStore& other);
    std::size_t size() const { return textures_.size(); }

private:
    struct Texture {
        mutable Image image;
        mutable Painter paint;  // set until the pixels are painted
        TextureSize size;
        std::uint32_t version = 1;
    };
    TextureId put(const std::string& name, Texture texture);
    const Texture& at(TextureId id) const { return id < textures_.size() ? textures_[id] : textures_[0]; }

    std::vector<Texture> textures_;
    std::unordered_map<std::string, TextureId> byName_;
};

}  // namespace gloom

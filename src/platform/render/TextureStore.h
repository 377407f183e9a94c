#pragma once
// The engine's textures by id: CPU images registered at start-up (procedural art) and looked up by
// name. Drawing backends upload each texture once per version.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"

namespace gloom {

using TextureId = std::uint32_t;  // 0 is the plain white texture

class TextureStore {
public:
    TextureStore();
    TextureId add(const std::string& name, Image image);  // replaces a texture of the same name
    TextureId find(const std::string& name) const;         // 0 when unknown
    const Image& image(TextureId id) const;
    std::uint32_t version(TextureId id) const;
    std::size_t size() const { return images_.size(); }

private:
    std::vector<Image> images_;
    std::vector<std::uint32_t> versions_;
    std::unordered_map<std::string, TextureId> byName_;
};

}  // namespace gloom

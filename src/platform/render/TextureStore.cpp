/*
 * Keeps textures in a growing list whose index is the id, with a name map beside it. Both ways of
 * adding go through put. Asking for the image runs a waiting painter, while size, version and
 * painted state are answered without painting.
 */
#include "platform/render/TextureStore.h"

#include <utility>

namespace gloom {

TextureStore::TextureStore() {
    // Slot 0 has to come first: at falls back to it for an unknown id.
    textures_.push_back(Texture{Image(1, 1, Rgba8{255, 255, 255, 255}), nullptr, {1, 1}});
}

TextureId TextureStore::put(const std::string& name, Texture texture) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        // The id stays and the version rises, say from 1 to 2, which marks the pixels as changed.
        texture.version = textures_[it->second].version + 1;
        textures_[it->second] = std::move(texture);
        return it->second;
    }
    auto id = static_cast<TextureId>(textures_.size());
    textures_.push_back(std::move(texture));
    byName_[name] = id;
    return id;
}

TextureId TextureStore::add(const std::string& name, Image image) {
    const TextureSize size{image.width(), image.height()};
    return put(name, Texture{std::move(image), nullptr, size});
}

TextureId TextureStore::addPainted(const std::string& name, TextureSize size, Painter paint) {
    return put(name, Texture{Image{}, std::move(paint), size});
}

TextureId TextureStore::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? 0 : it->second;
}

const Image& TextureStore::image(TextureId id) const {
    const Texture& t = at(id);
    if (t.paint) {
        // Taking the painter out before running it keeps a nested request for this texture from
        // painting again.
        Painter paint = std::move(t.paint);
        t.paint = nullptr;
        t.image = paint();
    }
    return t.image;
}

TextureSize TextureStore::sizeOf(TextureId id) const { return at(id).size; }

bool TextureStore::painted(TextureId id) const { return !at(id).paint; }

std::size_t TextureStore::adoptPainted(const TextureStore& other) {
    std::size_t taken = 0;
    for (const auto& [name, id] : byName_) {
        Texture& mine = textures_[id];
        if (!mine.paint) continue;
        const TextureId theirs = other.find(name);
        // Asking painted first means image below does not run the other store's painter.
        if (theirs == 0 || !other.painted(theirs) || other.sizeOf(theirs) != mine.size) continue;
        mine.image = other.image(theirs);
        mine.paint = nullptr;
        ++taken;
    }
    return taken;
}

std::uint32_t TextureStore::version(TextureId id) const { return id < textures_.size() ? textures_[id].version : 0; }

}  // namespace gloom

#include "platform/render/TextureStore.h"

namespace gloom {

TextureStore::TextureStore() {
    images_.emplace_back(1, 1, Rgba8{255, 255, 255, 255});
    versions_.push_back(1);
}

TextureId TextureStore::add(const std::string& name, Image image) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        images_[it->second] = std::move(image);
        ++versions_[it->second];
        return it->second;
    }
    auto id = static_cast<TextureId>(images_.size());
    images_.push_back(std::move(image));
    versions_.push_back(1);
    byName_[name] = id;
    return id;
}

TextureId TextureStore::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? 0 : it->second;
}

const Image& TextureStore::image(TextureId id) const { return id < images_.size() ? images_[id] : images_[0]; }

std::uint32_t TextureStore::version(TextureId id) const { return id < versions_.size() ? versions_[id] : 0; }

}  // namespace gloom

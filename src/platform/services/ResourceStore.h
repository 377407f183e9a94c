#pragma once
// The game's resources by path: text resources read from the assets folder ("Languages" is
// Languages.txt), and the templates and sprites the game registers at start-up. Sprites are kept
// without knowing their type; sprite<T>() hands one back only as the type it was added with.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/object/Template.h"

namespace gloom {

class Log;

class ResourceStore {
public:
    ResourceStore(std::string folder, Log& log);

    // A text resource by name, with or without its extension: "Languages" reads Languages.txt (then
    // Languages.json), "quests.json" reads that file. Read once and kept. A name that climbs out of
    // the folder (".." anywhere, or a leading '/') is refused with a warning; a missing one gives
    // nothing.
    std::optional<std::string> text(const std::string& name);
    // Registers a text under a name, in front of the folder's files.
    void addText(const std::string& name, std::string text);

    // Adding a path again replaces its template in place.
    void addTemplate(const std::string& path, Template value);
    const Template* getTemplate(const std::string& path) const;
    // The templates whose path starts with group + "/", in the order they were first added.
    std::vector<const Template*> templatesIn(const std::string& group) const;

    template <class T>
    void addSprite(const std::string& path, std::shared_ptr<T> sprite) {
        sprites_[path] = {std::shared_ptr<const void>(std::move(sprite)), typeid(std::remove_const_t<T>)};
    }
    // The sprite at path if it was added as a T; empty otherwise.
    template <class T>
    std::shared_ptr<const T> sprite(const std::string& path) const {
        const auto it = sprites_.find(path);
        if (it == sprites_.end() || it->second.type != typeid(std::remove_const_t<T>)) return nullptr;
        return std::static_pointer_cast<const T>(it->second.sprite);
    }
    bool hasSprite(const std::string& path) const { return sprites_.count(path) != 0; }

    const std::string& folder() const { return folder_; }

private:
    struct SpriteSlot {
        std::shared_ptr<const void> sprite;
        std::type_index type = typeid(void);
    };
    struct TemplateSlot {
        std::string path;
        Template value;
    };

    Log& log_;
    std::string folder_;
    std::unordered_map<std::string, std::string> texts_;
    std::vector<std::unique_ptr<TemplateSlot>> templates_;  // in the order added; pointers stay valid
    std::unordered_map<std::string, TemplateSlot*> templateIndex_;
    std::unordered_map<std::string, SpriteSlot> sprites_;
};

}  // namespace gloom

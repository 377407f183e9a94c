/*
 * Finds texts in the folder on first request and keeps them by name, while templates live in slots
 * of their own, listed in order and indexed by path. A text that is not found is not remembered,
 * so the next request looks on disk again.
 */
#include "platform/services/ResourceStore.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Log.h"

namespace gloom {

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& file, std::string& text) {
    // The error code keeps a failed lookup from throwing.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

ResourceStore::ResourceStore(std::string folder, Log& log) : log_(log), folder_(std::move(folder)) {}

std::optional<std::string> ResourceStore::text(const std::string& name) {
    // Looked up before the name is checked, so a text given to addText() is found even under a
    // name the folder would refuse.
    if (const auto it = texts_.find(name); it != texts_.end()) return it->second;
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
        name.find('\0') != std::string::npos) {
        log_.warning("Resources: refused the text resource name \"" + name + "\"");
        return std::nullopt;
    }
    std::vector<fs::path> candidates;
    const fs::path base = fs::path(folder_) / name;
    // "quests.json" is tried as it stands, then as quests.json.txt and quests.json.json;
    // "Languages" starts at Languages.txt.
    if (base.has_extension()) candidates.push_back(base);
    candidates.push_back(fs::path(folder_) / (name + ".txt"));
    candidates.push_back(fs::path(folder_) / (name + ".json"));
    for (const fs::path& file : candidates) {
        std::string content;
        if (readFile(file, content)) return texts_.emplace(name, std::move(content)).first->second;
    }
    return std::nullopt;
}

void ResourceStore::addText(const std::string& name, std::string text) {
    texts_[name] = std::move(text);
}

void ResourceStore::addTemplate(const std::string& path, Template value) {
    if (const auto it = templateIndex_.find(path); it != templateIndex_.end()) {
        // Assigned inside the existing slot, so pointers already given out show the new template.
        it->second->value = std::move(value);
        return;
    }
    templates_.push_back(std::make_unique<TemplateSlot>(TemplateSlot{path, std::move(value)}));
    templateIndex_.emplace(path, templates_.back().get());
}

const Template* ResourceStore::getTemplate(const std::string& path) const {
    const auto it = templateIndex_.find(path);
    return it == templateIndex_.end() ? nullptr : &it->second->value;
}

std::vector<const Template*> ResourceStore::templatesIn(const std::string& group) const {
    // The slash keeps the group "enemy" from matching "enemyBoss/one".
    const std::string prefix = group + "/";
    std::vector<const Template*> result;
    for (const auto& slot : templates_) {
        if (slot->path.compare(0, prefix.size(), prefix) == 0) result.push_back(&slot->value);
    }
    return result;
}

}  // namespace gloom

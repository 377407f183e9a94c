#include "frontend/LanguageManager.h"

#include <cstdio>
#include <cstdlib>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneSystem.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Utf8.h"

namespace gloom {

namespace {

// The table of a scene whose engine was given none: it lives as long as the scene.
class SceneLanguageTable : public SceneSystem {
public:
    explicit SceneLanguageTable(Scene&) {}
    LanguageTable table;
};

}  // namespace

LanguageTable& LanguageManager::table(Engine& engine) {
    if (auto* shared = engine.tryService<LanguageTable>()) return *shared;
    if (Scene* scene = engine.scene()) return scene->system<SceneLanguageTable>().table;
    std::fprintf(stderr, "gloomhop: the string table was asked for with no scene and no LanguageTable\n");
    std::abort();
}

LanguageTable& LanguageManager::table(Scene& scene) {
    if (auto* shared = scene.engine().tryService<LanguageTable>()) return *shared;
    return scene.system<SceneLanguageTable>().table;
}

std::vector<std::string> LanguageManager::split(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            lines.push_back(text.substr(begin));
            return lines;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

std::string LanguageManager::replaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

std::string LanguageManager::expandLineBreaks(const std::string& line) {
    return replaceAll(line, "/n", "\n");
}

void LanguageManager::load(Engine& engine, LanguageTable& into) {
    std::optional<std::string> text;
    if (auto* resources = engine.tryService<ResourceStore>()) text = resources->text("Languages");
    if (!text) engine.log().warning("Language: the text resource \"Languages\" is missing");
    // A damaged table still shows: its bytes that are not UTF-8 become U+FFFD.
    into.language = split(validUtf8(text.value_or("")));
    engine.log().info("Language: " + std::to_string(into.indexLanguage));
}

std::string LanguageManager::get(Engine& engine, LanguageTable& from, int i) {
    if (!from.loaded()) load(engine, from);
    const std::vector<std::string>& lines = *from.language;
    if (i < 0 || static_cast<std::size_t>(i) >= lines.size()) {
        engine.log().warning("Language: no string " + std::to_string(i));
        return {};
    }
    return expandLineBreaks(lines[static_cast<std::size_t>(i)]);
}

void LanguageManager::loadLanguages(Engine& engine) {
    load(engine, table(engine));
}
void LanguageManager::loadLanguages(Scene& scene) {
    load(scene.engine(), table(scene));
}

std::string LanguageManager::getStringInLanguage(Engine& engine, int i) {
    return get(engine, table(engine), i);
}
std::string LanguageManager::getStringInLanguage(Scene& scene, int i) {
    return get(scene.engine(), table(scene), i);
}

}  // namespace gloom

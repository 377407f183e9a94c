// Fuzz target: the word table ("Languages"), read through the engine as the game reads it. Every
// string handed out is UTF-8, there is one per line, and numbers outside the table give "".

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/LanguageManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Utf8.h"
#include "support/FuzzCheck.h"

using gloom::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static gloom::Log log;
    static gloom::Random random(1);
    static gloom::Engine engine(log, random);
    static gloom::ResourceStore resources("/nonexistent", log);
    static gloom::LanguageTable table;
    static const bool provided = [] {
        engine.provide(resources);
        engine.provide(table);
        return true;
    }();
    (void)provided;
    log.clear();

    const std::string text(reinterpret_cast<const char*>(data), size);
    resources.addText("Languages", text);
    gloom::LanguageManager::loadLanguages(engine);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    check(table.language && static_cast<int>(table.language->size()) == lines, "one string per line");
    for (int i = 0; i < std::min(lines, 64); ++i) {
        check(gloom::isUtf8(gloom::LanguageManager::getStringInLanguage(engine, i)), "strings are UTF-8");
    }
    check(gloom::LanguageManager::getStringInLanguage(engine, lines).empty(), "past the table gives nothing");
    check(gloom::LanguageManager::getStringInLanguage(engine, -1).empty(), "before the table gives nothing");
    return 0;
}

/*
 * Finds, loads and hands out the word table. Each public call comes for an engine or a scene,
 * picks the matching LanguageTable and passes it to one private method that does the work. Reading
 * a string or the current language loads the table on first need: chooseLanguage settles on a
 * code, and use reads the English lines, lays the translation over them and fills the table. Later
 * reads go straight to the stored lines until a reload or a language change replaces them.
 */
#include "frontend/LanguageManager.h"

#include <cstdio>
#include <cstdlib>

#include "frontend/Language.h"
#include "frontend/TranslationCheck.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneSystem.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "platform/services/Utf8.h"

namespace gloom {

namespace {

// The table of a scene whose engine was given none: it lives as long as the scene.
class SceneLanguageTable : public SceneSystem {
public:
    explicit SceneLanguageTable(Scene&) {}
    LanguageTable table;
};

// The text of a language's table. English may also be given as the one table "Languages".
std::optional<std::string> tableText(ResourceStore* resources, const std::string& code) {
    // A code outside the catalogue is refused here even if a resource of that name exists, so a
    // stored or configured word never reaches the resource path unchecked.
    if (!resources || LanguageCatalogue::indexOf(code) < 0) return std::nullopt;
    if (code == LanguageCatalogue::kEnglish) {
        // The single table wins when both forms of English are present.
        if (auto single = resources->text("Languages")) return single;
    }
    return resources->text("Languages/" + code);
}

bool hasTable(ResourceStore* resources, const std::string& code) {
    return tableText(resources, code).has_value();
}

// The translated lines, each bad one replaced by the English line of its number with a warning.
std::vector<std::string> mergeOverEnglish(Log& log, const std::string& code, const std::vector<std::string>& english,
                                          const std::vector<std::string>& translated) {
    std::vector<std::string> lines;
    // The result has exactly as many lines as English, so a number is in range in one language if
    // and only if it is in range in the others.
    lines.reserve(english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        std::optional<std::string> line;
        // A translation that is too short leaves the line absent, and the check judges that as
        // well.
        if (i < translated.size()) line = translated[i];
        const std::string problem = TranslationCheck::problem(english[i], line);
        if (problem.empty()) {
            // The check may accept an absent line; the English one then stands in without a
            // warning.
            lines.push_back(line.value_or(english[i]));
            continue;
        }
        log.warning("Language: " + code + " string " + std::to_string(i) + " falls back to English (" + problem + ")");
        lines.push_back(english[i]);
    }
    for (std::size_t i = english.size(); i < translated.size(); ++i) {
        // Empty extras are passed over quietly: a line feed at the end of the text makes one, as
        // split shows.
        if (!translated[i].empty())
            log.warning("Language: " + code + " string " + std::to_string(i) + " has no English line, left out");
    }
    return lines;
}

}  // namespace

LanguageTable& LanguageManager::table(Engine& engine) {
    // The engine's table comes first because it outlives scenes. Both overloads must keep this
    // order, or a language set through one would not be seen through the other.
    if (auto* shared = engine.tryService<LanguageTable>()) return *shared;
    if (Scene* scene = engine.scene()) return scene->system<SceneLanguageTable>().table;
    std::fprintf(stderr, "gloomhop: the string table was asked for with no scene and no LanguageTable\n");
    // A reference has to be returned and there is no table to refer to, so the program ends.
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
            // The rest after the last line feed is a line too: "a\nb\n" gives "a", "b" and "", and
            // an empty text gives one empty line.
            lines.push_back(text.substr(begin));
            return lines;
        }
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

std::string LanguageManager::replaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop would never end.
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Going on behind the inserted text keeps a replacement that contains the pattern from
        // being replaced again.
        at += to.size();
    }
    return text;
}

std::string LanguageManager::expandLineBreaks(const std::string& line) {
    return replaceAll(line, "/n", "\n");
}

std::string LanguageManager::chooseLanguage(Engine& engine, const LanguageTable& table) {
    auto* resources = engine.tryService<ResourceStore>();
    // The player's own choice, made from the locale at the first launch.
    std::string chosen;
    auto* profile = engine.tryService<ProfileStore>();
    if (profile) {
        const std::string stored = profile->getString(kProfileKey, "");
        // A stored code counts only while its table can be read; otherwise the locale decides and
        // the new choice overwrites it below.
        if (hasTable(resources, stored)) {
            chosen = stored;
        } else if (!stored.empty()) {
            engine.log().warning("Language: no table for the stored language " + stored);
        }
    }
    if (chosen.empty()) {
        chosen = LanguageCatalogue::codeFromLocale(table.systemLocale);
        // The catalogue may list a language whose resource is absent, so the locale's code is
        // tested again.
        if (!hasTable(resources, chosen)) chosen = LanguageCatalogue::kEnglish;
        if (profile) profile->setString(kProfileKey, chosen);
    }
    // This launch's setting goes over it without changing it.
    if (auto* settings = engine.tryService<Settings>()) {
        const std::string wanted = settings->getString(kSettingPath, "");
        // Returned without being stored, so the next launch without the setting goes back to the
        // profile's language.
        if (hasTable(resources, wanted)) return wanted;
        if (!wanted.empty()) engine.log().warning("Language: no table for the setting language=" + wanted);
    }
    return chosen;
}

void LanguageManager::use(Engine& engine, LanguageTable& into, const std::string& code) {
    auto* resources = engine.tryService<ResourceStore>();
    // English is read for every language, since it sets the number of lines and fills the gaps.
    const std::optional<std::string> english = tableText(resources, std::string(LanguageCatalogue::kEnglish));
    if (!english) engine.log().warning("Language: the text resource \"Languages/en\" is missing");
    // A damaged English table still shows: its bytes that are not UTF-8 become U+FFFD.
    const std::vector<std::string> englishLines = split(validUtf8(english.value_or("")));
    std::optional<std::string> translated;
    if (code != LanguageCatalogue::kEnglish) {
        translated = tableText(resources, code);
        if (!translated) engine.log().warning("Language: the text resource \"Languages/" + code + "\" is missing");
    }
    into.language = translated ? mergeOverEnglish(engine.log(), code, englishLines, split(*translated)) : englishLines;
    // The index follows what was really loaded: if the translation is missing, the lines are
    // English and the index is 0, so currentLanguage says "en" whatever code was asked for.
    into.indexLanguage = translated ? LanguageCatalogue::indexOf(code) : 0;
    engine.log().info("Language: " + std::to_string(into.indexLanguage));
}

void LanguageManager::ensureLoaded(Engine& engine, LanguageTable& table) {
    if (!table.loaded()) use(engine, table, chooseLanguage(engine, table));
}

std::string LanguageManager::get(Engine& engine, LanguageTable& from, int i) {
    ensureLoaded(engine, from);
    const std::vector<std::string>& lines = *from.language;
    // The sign is tested first, because a negative number cast to size_t would turn into a huge
    // one.
    if (i < 0 || static_cast<std::size_t>(i) >= lines.size()) {
        engine.log().warning("Language: no string " + std::to_string(i));
        return {};
    }
    return expandLineBreaks(lines[static_cast<std::size_t>(i)]);
}

bool LanguageManager::set(Engine& engine, LanguageTable& table, Scene* scene, const std::string& code) {
    // Tested before anything is written, so a refused code leaves the profile, the table and the
    // labels as they were.
    if (!hasTable(engine.tryService<ResourceStore>(), code)) {
        engine.log().warning("Language: no table for " + code);
        return false;
    }
    if (auto* profile = engine.tryService<ProfileStore>()) profile->setString(kProfileKey, code);
    use(engine, table, code);
    if (!scene) return true;
    // A label fetches its string only at start, so those already in the scene are written again
    // here. Labels set to kNoLine are skipped to keep the value they show.
    for (SceneObject* object : scene->allObjects()) {
        for (Language* label : object->getComponents<Language>()) {
            if (label->i != Language::kNoLine) Language::setText(*object, get(engine, table, label->i));
        }
    }
    return true;
}

void LanguageManager::reload(Engine& engine, LanguageTable& table) {
    // A loaded table keeps its language and only its lines are read again; the profile and the
    // setting are not asked.
    use(engine, table, table.loaded() ? codeOf(table) : chooseLanguage(engine, table));
}

void LanguageManager::loadLanguages(Engine& engine) {
    reload(engine, table(engine));
}
void LanguageManager::loadLanguages(Scene& scene) {
    reload(scene.engine(), table(scene));
}

std::string LanguageManager::getStringInLanguage(Engine& engine, int i) {
    return get(engine, table(engine), i);
}
std::string LanguageManager::getStringInLanguage(Scene& scene, int i) {
    return get(scene.engine(), table(scene), i);
}

std::vector<LanguageInfo> LanguageManager::availableLanguages(Engine& engine) {
    auto* resources = engine.tryService<ResourceStore>();
    std::vector<LanguageInfo> available;
    for (const LanguageInfo& language : LanguageCatalogue::all()) {
        // The catalogue's order is kept, but a position here can differ from indexLanguage when a
        // table is absent.
        if (hasTable(resources, language.code)) available.push_back(language);
    }
    return available;
}

std::string LanguageManager::codeOf(const LanguageTable& table) {
    // The index needs no range check as long as only use sets it, to 0 or to the position of a
    // code whose table was found.
    return LanguageCatalogue::all()[static_cast<std::size_t>(table.indexLanguage)].code;
}

std::string LanguageManager::currentLanguage(Engine& engine) {
    LanguageTable& t = table(engine);
    // Needed before codeOf: a table not yet loaded has index 0 and would pass for English.
    ensureLoaded(engine, t);
    return codeOf(t);
}
std::string LanguageManager::currentLanguage(Scene& scene) {
    LanguageTable& t = table(scene);
    ensureLoaded(scene.engine(), t);
    return codeOf(t);
}

bool LanguageManager::setLanguage(Engine& engine, const std::string& code) {
    // With no current scene the pointer is null; the language still changes, but no labels are
    // rewritten.
    return set(engine, table(engine), engine.scene(), code);
}
bool LanguageManager::setLanguage(Scene& scene, const std::string& code) {
    return set(scene.engine(), table(scene), &scene, code);
}

}  // namespace gloom

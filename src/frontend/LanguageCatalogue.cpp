/*
 * Keeps the fixed list of languages and reduces a locale name to one of its codes.
 */
#include "frontend/LanguageCatalogue.h"

#include <algorithm>

namespace gloom {

const std::vector<LanguageInfo>& LanguageCatalogue::all() {
    // The order matters: LanguageManager stores positions in this list and treats 0 as English.
    static const std::vector<LanguageInfo> languages = {
        {"en", "English"}, {"de", "Deutsch"},  {"fr", "Français"},
        {"es", "Español"}, {"it", "Italiano"}, {"pt", "Português"},
    };
    return languages;
}

int LanguageCatalogue::indexOf(std::string_view code) {
    const auto& languages = all();
    const auto it =
        std::find_if(languages.begin(), languages.end(), [&](const LanguageInfo& l) { return l.code == code; });
    return it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
}

std::string LanguageCatalogue::messagesLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) return value;
    }
    return {};
}

std::string LanguageCatalogue::codeFromLocale(std::string_view locale) {
    // With no separator the whole name is taken: "de_DE.UTF-8" gives "de", while "C" gives "c",
    // which is not listed and becomes "en".
    std::string code(locale.substr(0, locale.find_first_of("_.@")));
    // Only A to Z are changed, so the result does not depend on the C locale.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return indexOf(code) >= 0 ? code : std::string(kEnglish);
}

}  // namespace gloom

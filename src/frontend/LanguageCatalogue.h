#pragma once
// The languages the game has a word table for: each one's code (its table is the text resource
// "Languages/" + code, and the profile stores the code) and its name written in itself, for a chooser.
// Also how the system's locale ("de_DE.UTF-8") picks one of them at the first launch.

#include <string>
#include <string_view>
#include <vector>

namespace gloom {

struct LanguageInfo {
    std::string code;  // "de"
    std::string name;  // "Deutsch"
    bool operator==(const LanguageInfo&) const = default;
};

class LanguageCatalogue {
public:
    static constexpr std::string_view kEnglish = "en";

    // Every language of the game, English first; the position is the language's index.
    static const std::vector<LanguageInfo>& all();
    // The position of `code` in all(), or -1.
    static int indexOf(std::string_view code);

    // The locale that names the messages' language: the first non-empty of LC_ALL, LC_MESSAGES and
    // LANG (null or empty ones are skipped); "" when all are empty.
    static std::string messagesLocale(const char* lcAll, const char* lcMessages, const char* lang);
    // The language of a locale such as "pt_BR.UTF-8", "de", "fr_CA@euro" or "it_IT.ISO-8859-1" (letters
    // before the first '_', '.' or '@', in any case) when the game has it; English for anything else
    // ("C", "POSIX", "", a language it has no table for).
    static std::string codeFromLocale(std::string_view locale);
};

}  // namespace gloom

#pragma once
// The game's word tables: every word shown to the player comes from the table of the language in use,
// one string per line, handed out by number. English is the text
// resource "Languages/en" (or a single table given as "Languages"); every other language of
// LanguageCatalogue is "Languages/" + its code, with the same line numbers. A translated line that is
// missing or damaged (see TranslationCheck) is replaced by the English one, with a warning, when the
// table is loaded.
//
// Which language: the setting "language" (a code, e.g. `--setting language=de`) for this launch;
// otherwise the profile's "Language"; otherwise, at the first launch, the one of the system's locale
// (LanguageTable::systemLocale; English when the game has no table for it), which is then stored.
// setLanguage() switches at once and stores the choice.
//
// The table is loaded once per launch and kept across scene changes in a LanguageTable that the
// program provides to the engine; a scene without one (tests, tools) keeps its own copy for its
// lifetime.
//
// Numbers the game asks for: 0-2 shop tab titles, 3 payment title with "££" for the price (coins
// short), 4 the intro darkness hint, 8 no chest to open, 9 fewer than 5 keys, 13 payment title (can
// buy), 17-20 the taunts near the blob, 24 the coin-doubling offer, 25-27 the height info sentences
// ("%_%" the distance to the best, "%&%" the world best), 28-37 the first-seen hints (kFirstHint + i),
// 46 the revival button, 47-48 the chest screen's title and information, 49 the chest pickup's title,
// 51-55 the leaderboard and achievements screens, 56-58 the name form, 59-62 the leaderboard's offline
// view and renaming; the screens' fixed words are named in Word.h.

#include <optional>
#include <string>
#include <vector>

#include "frontend/LanguageCatalogue.h"

namespace gloom {

class Engine;
class Log;
class ResourceStore;
class Scene;

// What survives scene changes: the lines of the language in use and that language's index.
class LanguageTable {
public:
    std::optional<std::vector<std::string>> language;  // absent until loaded; English where a line is bad
    int indexLanguage = 0;                             // position in LanguageCatalogue::all(); 0 is English
    std::string systemLocale;  // what a first launch chooses from ("de_DE.UTF-8"); empty gives English

    bool loaded() const { return language.has_value(); }
};

class LanguageManager {
public:
    static constexpr int kFirstHint = 28;  // string of the first-seen hint i is kFirstHint + i
    static constexpr int kLeaderboardTitle = 51;
    static constexpr int kAchievementsTitle = 52;
    static constexpr int kClose = 53;
    static constexpr int kSignedOut = 54;
    static constexpr int kNoScores = 55;
    static constexpr int kNameTitle = 56;
    static constexpr int kNameWhere = 57;
    static constexpr int kOk = 58;
    static constexpr int kOffline = 59;
    static constexpr int kBestOnThisDevice = 60;
    static constexpr int kRename = 61;
    static constexpr int kNameNotChanged = 62;

    static constexpr const char* kProfileKey = "Language";   // the player's choice, a code
    static constexpr const char* kSettingPath = "language";  // this launch's choice, a code

    // String i with every "/n" turned into a line feed; loads the table first when needed. A number
    // outside the table gives "" and a warning.
    static std::string getStringInLanguage(Scene& scene, int i);
    static std::string getStringInLanguage(Engine& engine, int i);
    // Reads the tables of the language in use again (choosing it first if none is), replacing the
    // lines kept so far (English bytes that are not UTF-8 become U+FFFD), and writes "Language: " + indexLanguage to
    // the log.
    static void loadLanguages(Scene& scene);
    static void loadLanguages(Engine& engine);

    // The languages the game has a table for, English first, each with its own name (for a chooser).
    static std::vector<LanguageInfo> availableLanguages(Engine& engine);
    // The code of the language in use (loading the table first when needed).
    static std::string currentLanguage(Scene& scene);
    static std::string currentLanguage(Engine& engine);
    // Puts the language `code` in use at once and stores it in the profile; every `Language` label of
    // the scene (the current scene for an engine) shows its string again. A code without a table
    // changes nothing and gives false and a warning.
    static bool setLanguage(Scene& scene, const std::string& code);
    static bool setLanguage(Engine& engine, const std::string& code);

    // The table the engine was given, or else the scene's own one (the current scene for an engine).
    static LanguageTable& table(Engine& engine);
    static LanguageTable& table(Scene& scene);

    // The text split at every line feed; nothing is trimmed and empty lines count.
    static std::vector<std::string> split(const std::string& text);
    // Every "/n" replaced by a line feed.
    static std::string expandLineBreaks(const std::string& line);
    // Every occurrence of `from` replaced by `to`, left to right.
    static std::string replaceAll(std::string text, const std::string& from, const std::string& to);

private:
    static std::string chooseLanguage(Engine& engine, const LanguageTable& table);
    static void use(Engine& engine, LanguageTable& into, const std::string& code);
    static void ensureLoaded(Engine& engine, LanguageTable& table);
    static void reload(Engine& engine, LanguageTable& table);
    static std::string codeOf(const LanguageTable& table);
    static std::string get(Engine& engine, LanguageTable& from, int i);
    static bool set(Engine& engine, LanguageTable& table, Scene* scene, const std::string& code);
};

}  // namespace gloom

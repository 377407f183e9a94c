#pragma once
// The game's string table: every sentence shown to the player that a scene does not fix comes from the
// text resource "Languages", one string per line, handed out by number. The table is loaded once per
// launch and kept across scene changes in a LanguageTable that the program provides to the engine; a
// scene without one (tests, tools) keeps its own copy for its lifetime.
//
// Numbers the game asks for: 0-2 shop tab titles, 3 payment title with "££" for the price (coins
// short), 4 the intro darkness hint, 8 no chest to open, 9 fewer than 5 keys, 13 payment title (can
// buy), 17-20 the taunts near the blob, 24 the coin-doubling offer, 25-27 the height info sentences
// ("%_%" the distance to the best, "%&%" the world best), 28-37 the first-seen hints (kFirstHint + i),
// 46 the revival button, 47-48 the chest screen's title and information, 49 the chest pickup's title,
// 51-55 the leaderboard and achievements screens.

#include <optional>
#include <string>
#include <vector>

namespace gloom {

class Engine;
class Log;
class ResourceStore;
class Scene;

// What survives scene changes: the loaded lines and the language index (always 0).
class LanguageTable {
public:
    std::optional<std::vector<std::string>> language;  // absent until loaded
    int indexLanguage = 0;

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

    // String i with every "/n" turned into a line feed; loads the table first when needed. A number
    // outside the table gives "" and a warning.
    static std::string getStringInLanguage(Scene& scene, int i);
    static std::string getStringInLanguage(Engine& engine, int i);
    // Reads the first text resource "Languages" again, replacing the lines kept so far; bytes that are
    // not UTF-8 become U+FFFD.
    static void loadLanguages(Scene& scene);
    static void loadLanguages(Engine& engine);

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
    static void load(Engine& engine, LanguageTable& into);
    static std::string get(Engine& engine, LanguageTable& from, int i);
};

}  // namespace gloom

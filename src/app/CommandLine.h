#pragma once
// The game's command line: windowed play by default; `--headless` runs scripted frames and prints
// a JSON report. Bad arguments give a one-line reason (exit code 2).

#include <optional>
#include <string>
#include <vector>

namespace gloom {

struct ScriptedTap {
    double time = 0;  // real seconds from the start
    float x = 0, y = 0;  // screen pixels, y from the bottom
};

struct ScriptedPress {
    double time = 0;
    std::string objectName;
};

struct ScriptedShot {
    double time = 0;
    std::string path;
};

struct ProfileSetting {
    std::string key;
    enum class Kind { Int, Float, String } kind = Kind::Int;
    std::string value;
};

struct RunOptions {
    bool headless = false;
    bool report = false;
    bool autoplay = false;
    std::string scene;  // empty: the start-up scene
    unsigned long long seed = 1;
    std::optional<long long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string profilePath;  // empty: a fresh temporary profile (headless) or the player's own (window)
    std::vector<ProfileSetting> profileSettings;
    std::vector<std::pair<std::string, std::string>> settingOverrides;  // --setting path=value
    std::vector<ScriptedTap> taps;
    std::vector<double> backPresses;
    std::vector<ScriptedPress> presses;
    std::vector<ScriptedShot> screenshots;
    std::string traceFile;
    std::string assetsDir;  // empty: found next to the program or from GLOOMHOP_ASSETS
    std::string today;      // "YYYY-MM-DD" for the once-a-day rules; empty: the local date
    bool help = false;
    bool version = false;
};

struct ParseResult {
    RunOptions options;
    std::string error;  // non-empty: the one-line reason
};

// The most frames a headless run takes, given as --frames or as --seconds over --dt.
inline constexpr long long kMaxFrames = 1'000'000'000;

ParseResult parseCommandLine(const std::vector<std::string>& args);
// The frames a headless run steps: --frames, or --seconds over --dt rounded, or ten seconds.
long long frameBudget(const RunOptions& options);

// The value of a --set int or float, read without throwing; nothing for text that is not a 32-bit
// integer, or a finite number inside the float range (tiny numbers round to the nearest float).
std::optional<int> profileSettingInt(const std::string& text);
std::optional<float> profileSettingFloat(const std::string& text);
std::string usageText();
std::string versionText();  // "gloomhop " and the version, one line

}  // namespace gloom

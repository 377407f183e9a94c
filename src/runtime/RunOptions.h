#pragma once
// What one launch of the game is asked to do: windowed or headless, the first scene, the seed, the
// frames, the screen, the profile and the values set in it, the settings overrides, the scripted input
// and outputs of a headless run, and the replay to record or to play. The command line fills it in.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gloom {

struct ScriptedTap {
    double time = 0;     // real seconds from the start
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
    std::string assetsDir;   // empty: found next to the program or from GLOOMHOP_ASSETS
    std::string today;       // "YYYY-MM-DD" for the once-a-day rules; empty: the local date
    std::string recordFile;  // --record: the run's replay is written there when it ends (or at exit)
    std::string replayFile;  // --replay: play this replay instead of the game
    bool help = false;
    bool version = false;
};

// The value of a --set int or float, read without throwing; nothing for text that is not a 32-bit
// integer, or a finite number inside the float range (tiny numbers round to the nearest float).
std::optional<int> profileSettingInt(const std::string& text);
std::optional<float> profileSettingFloat(const std::string& text);

}  // namespace gloom

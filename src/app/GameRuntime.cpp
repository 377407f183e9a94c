#include "app/GameRuntime.h"

#include "platform/anim/AudioOutput.h"

#include <cstdlib>
#include <system_error>

#include "content/Game.h"

namespace gloom {

namespace {

std::filesystem::path userProfilePath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(base / "gloomhop", ec);
    return base / "gloomhop" / "profile.db";
}

std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gloomhop-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) return made;
    return {};
}

}  // namespace

std::filesystem::path findAssetsDir(const std::string& fromCommandLine, const std::string& argv0) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    if (const char* env = std::getenv("GLOOMHOP_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    std::filesystem::path dir = exe.parent_path();
    for (const auto& candidate : {dir / ".." / "share" / "gloomhop" / "assets", dir / ".." / ".." / ".." / "assets",
                                  dir / "assets", std::filesystem::current_path(ec) / "assets"}) {
        if (std::filesystem::exists(candidate / "settings.json", ec)) return std::filesystem::weakly_canonical(candidate, ec);
    }
    return "assets";
}

GameRuntime::GameRuntime(const RunOptions& options, AudioOutput& audio)
    : assetsDir_(options.assetsDir), random_(options.seed), engine_(log_, random_) {
    settings_ = Settings::load((assetsDir_ / "settings.json").string(), log_);
    for (const auto& [path, value] : options.settingOverrides) settings_.set(path, value);

    std::filesystem::path profilePath = options.profilePath;
    if (profilePath.empty() && options.headless) {
        tempDir_ = makeTempDir();
        if (!tempDir_.empty()) profilePath = tempDir_ / "profile.db";
    } else if (profilePath.empty()) {
        profilePath = userProfilePath();
    }
    profile_ = ProfileStore::open(profilePath.string(), log_);
    profile_->transaction([&] {
        for (const ProfileSetting& s : options.profileSettings) {
            switch (s.kind) {
                case ProfileSetting::Kind::Int: profile_->setInt(s.key, std::stoi(s.value)); break;
                case ProfileSetting::Kind::Float: profile_->setFloat(s.key, std::stof(s.value)); break;
                case ProfileSetting::Kind::String: profile_->setString(s.key, s.value); break;
            }
        }
    });

    engine_.input().setScreenSize(options.screenWidth, options.screenHeight);
    engine_.provide(*profile_);
    engine_.provide(settings_);
    engine_.provide(textures_);
    engine_.provide(audio);
    GameInstall install{engine_, assetsDir_.string()};
    installGame(install);
}

GameRuntime::~GameRuntime() {
    engine_.scenes().unloadAll();
    profile_.reset();
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

bool GameRuntime::loadFirstScene(const std::string& name, std::string& error) {
    std::string first = name.empty() ? startupSceneName() : name;
    if (!engine_.scenes().hasScene(first)) {
        error = "unknown scene '" + first + "'";
        return false;
    }
    engine_.scenes().loadNow(first);
    return true;
}

}  // namespace gloom

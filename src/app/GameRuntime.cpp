#include "app/GameRuntime.h"

#include "platform/anim/AudioOutput.h"

#include <cstdlib>
#include <system_error>

#include "content/Game.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace gloom {

namespace {

constexpr std::size_t kWindowLogLines = 2000;

std::filesystem::path userDataDir() {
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
    return base / "gloomhop";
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
    // An installed game keeps its assets at GLOOMHOP_INSTALLED_ASSETS from its program's folder.
    for (const auto& candidate : {dir / GLOOMHOP_INSTALLED_ASSETS, dir / "assets",
                                  std::filesystem::path(GLOOMHOP_SOURCE_ASSETS), std::filesystem::current_path(ec) / "assets"}) {
        if (std::filesystem::exists(candidate / "settings.json", ec)) return std::filesystem::weakly_canonical(candidate, ec);
    }
    return "assets";
}

GameRuntime::GameRuntime(const RunOptions& options, AudioOutput& audio)
    : assetsDir_(options.assetsDir), random_(options.seed), engine_(log_, random_) {
    settings_ = Settings::load((assetsDir_ / "settings.json").string(), log_);
    for (const auto& [path, value] : options.settingOverrides) settings_.set(path, value);

    // A headless run keeps everything in a fresh folder of its own, so it never touches the player's data.
    std::filesystem::path dataDir;
    if (options.headless) {
        tempDir_ = makeTempDir();
        dataDir = tempDir_;
    } else {
        dataDir = userDataDir();
        // The window's log goes to stderr as it is written; memory keeps only the recent lines.
        log_.setCapacity(kWindowLogLines);
    }
    std::filesystem::path profilePath = options.profilePath;
    if (profilePath.empty() && !dataDir.empty()) profilePath = dataDir / "profile.db";
    profile_ = ProfileStore::open(profilePath.string(), log_);
    resources_ = std::make_unique<ResourceStore>(assetsDir_.string(), log_);
    gameServices_ = std::make_unique<LocalGameServices>(dataDir.empty() ? "" : (dataDir / "services.db").string(), log_);
    http_ = std::make_unique<CurlHttpClient>(
        log_, CurlHttpClient::optionsFrom(settings_, dataDir.empty() ? "" : (dataDir / "cache").string()));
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
    // Text is measured with the drawer's font and line breaking, headless too; without the font files
    // (a machine without DejaVu) sizes are estimated, with a warning.
    textMeasurer_ = std::make_unique<SdlTextMeasurer>();
    if (textMeasurer_->available()) {
        engine_.provide<TextMeasurer>(*textMeasurer_);
    } else {
        log_.warning("The game's font could not be opened: text sizes are estimated");
    }
    engine_.provide(audio);
    engine_.provide(*resources_);
    engine_.provide<GameServices>(*gameServices_);
    engine_.provide<ReviewFlow>(review_);
    engine_.provide<HttpClient>(*http_);
    // The window's first launch speaks the system's language. A headless run leaves the locale out, so
    // its report is the same on every machine; `--setting language=CODE` picks a language there.
    if (!options.headless)
        languages_.systemLocale =
            LanguageCatalogue::messagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    engine_.provide(languages_);
    calendar_.fixToday(options.today);
    engine_.provide(calendar_);
    engine_.addPoller([this] { http_->poll(); });
    engine_.addPoller([this] { gameServices_->poll(); });
    engine_.addPoller([this] { review_.poll(); });
    GameInstall install{engine_, assetsDir_.string()};
    installGame(install);
}

GameRuntime::~GameRuntime() {
    engine_.scenes().unloadAll();
    http_.reset();
    gameServices_.reset();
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

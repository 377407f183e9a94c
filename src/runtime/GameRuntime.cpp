/*
 * Builds, runs and takes down one launch of the game, either a played one that gets recorded or a
 * playback fed from a replay. The constructor goes from settings to data folder, profile lock and
 * profile, then start values and outside services, and ends by installing the game on the engine.
 * provideServices() points http_ and services_ at one of two sets of clients, and the engine is
 * handed those pointers without knowing which set it got. Exactly one of recorder_ and player_
 * exists after that, and the small functions at the end test for it. Finished recordings come back
 * through keepReplay().
 */
#include "runtime/GameRuntime.h"

#include <cstdlib>
#include <system_error>

#include "content/Game.h"
#include "content/screens/NamePanel.h"
#include "core/PlayerManager.h"
#include "platform/anim/AudioOutput.h"
#include "platform/object/SceneObject.h"
#include "platform/replay/RecordingGameServices.h"
#include "platform/replay/RecordingHttpClient.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayGameServices.h"
#include "platform/replay/ReplayHttpClient.h"
#include "platform/replay/ReplayLibrary.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/replay/ServicesAnswer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/OnlineGameServices.h"
#include "runtime/BuildId.h"

namespace gloom {

namespace {

constexpr std::size_t kWindowLogLines = 2000;
constexpr const char* kQuestsPath = "/kwj/quests.json";
constexpr std::size_t kQuestFileMaxBytes = 256 * 1024;
constexpr const char* kRecordedScene = "gameE0";  // every run is recorded

// An unset and an empty variable count the same. With only HOME=/home/me the result is
// /home/me/.local/share/gloomhop. With neither variable the path is empty, which the constructor
// takes as having no folder. A failure to create the folder is not reported here; the path is
// returned all the same.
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
    // mkdtemp() overwrites the six X's in place, so it needs a writable string rather than a
    // literal. It returns null when it cannot make the folder, and the empty path then also tells
    // the destructor that there is nothing to remove.
    std::string pattern = (std::filesystem::temp_directory_path() / "gloomhop-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) return made;
    return {};
}

}  // namespace

std::filesystem::path findAssetsDir(const std::string& fromCommandLine, const std::string& argv0) {
    // A folder named by the player, here or in the environment, is returned unchecked: a wrong one
    // is not quietly replaced by one of the candidates below.
    if (!fromCommandLine.empty()) return fromCommandLine;
    if (const char* env = std::getenv("GLOOMHOP_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The link is resolved to the program's real place, so starting the game through a symlink in
    // another folder still finds the assets beside the program. argv0 is the fallback where /proc
    // cannot be read.
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    std::filesystem::path dir = exe.parent_path();
    // An installed game keeps its assets at GLOOMHOP_INSTALLED_ASSETS from its program's folder.
    for (const auto& candidate :
         {dir / GLOOMHOP_INSTALLED_ASSETS, dir / "assets", std::filesystem::path(GLOOMHOP_SOURCE_ASSETS),
          std::filesystem::current_path(ec) / "assets"}) {
        // settings.json is the mark of an assets folder; a folder of the right name without it is
        // passed over.
        if (std::filesystem::exists(candidate / "settings.json", ec))
            return std::filesystem::weakly_canonical(candidate, ec);
    }
    return "assets";
}

std::string gameVersion() {
    // startReplay() compares this text as a whole, so the build counts too: "1.2 (aa)" and "1.2
    // (bb)" are different versions to a replay.
    const std::string build = GLOOMHOP_BUILD_ID;
    return build.empty() ? std::string(GLOOMHOP_VERSION) : std::string(GLOOMHOP_VERSION) + " (" + build + ")";
}

bool takesUpSavedRun(const ReplayStart& start) {
    // What ButtonManager::resetLife leaves for the reloaded run, besides the tally.
    static constexpr std::string_view kSavedClimb = "TempLvl", kSavedHeight = "TempHeight";
    // One matching entry is enough. The two text keys count when they are not empty, the height
    // when it is not zero: a height of 0 beside empty texts gives false, a height of 12.5 alone
    // gives true.
    for (const ProfileEntry& e : start.profile) {
        if ((e.key == kSavedClimb || e.key == PlayerManager::TEMP_RUN) && !e.value.empty()) return true;
        if (e.key == kSavedHeight && e.floatValue() != 0) return true;
    }
    return false;
}

// Members are initialised in the order the class declares them, so log_ and random_ must stay
// declared before engine_, which is given both. A replay supplies its own seed and overrides in
// place of the launch's.
GameRuntime::GameRuntime(const RunOptions& options, AudioOutput& audio, const Replay* replay)
    : assetsDir_(options.assetsDir),
      headless_(options.headless),
      recordFile_(replay ? std::string() : options.recordFile),
      settingOverrides_(replay ? replay->start.settings : options.settingOverrides),
      random_(replay ? replay->start.seed : options.seed),
      engine_(log_, random_) {
    // The file comes first and the overrides go on top, so an override wins. provideServices()
    // reads the result, so both must be done before it.
    settings_ = Settings::load((assetsDir_ / "settings.json").string(), log_);
    // A replay plays with the settings its run had; a launch of the game with the command line's.
    for (const auto& [path, value] : settingOverrides_) settings_.set(path, value);

    // A headless run, and any replay, keeps everything in a fresh folder of its own, so it never touches
    // the player's data.
    std::filesystem::path dataDir;
    // A named profile file wins over headless, so such a run works in that file's folder and makes
    // no temporary one. ":memory:" is not a file and falls through: a headless run gets a
    // temporary folder, a window the player's usual one.
    if (!replay && !options.profilePath.empty() && options.profilePath != ":memory:") {
        // A profile named on the command line keeps its replays, services and cache beside it.
        std::error_code ec;
        // Made absolute first because a bare name such as "my.db" has an empty parent path, which
        // would be read as having no folder.
        dataDir = std::filesystem::absolute(options.profilePath, ec).parent_path();
        if (!options.headless) log_.setCapacity(kWindowLogLines);
    } else if (options.headless || replay) {
        tempDir_ = makeTempDir();
        dataDir = tempDir_;
    } else {
        dataDir = userDataDir();
        // The window's log goes to stderr as it is written; memory keeps only the recent lines.
        log_.setCapacity(kWindowLogLines);
    }
    std::filesystem::path profilePath =
        replay ? std::filesystem::path(":memory:") : std::filesystem::path(options.profilePath);
    // Still empty here means that no profile was named and this is not a replay, whose path is
    // already ":memory:".
    if (profilePath.empty() && !dataDir.empty()) profilePath = dataDir / "profile.db";
    if (!replay) {
        // The lock is taken before the store is opened, so no values are read from a profile that
        // another process holds. When it is held, the constructor still runs to its end on the
        // in-memory profile, and the caller learns of it from startError().
        profileLock_ = std::make_unique<ProfileLock>(profilePath.string());
        if (profileLock_->state() == ProfileLock::State::InUse) {
            startError_ = "the profile " + profilePath.string() +
                          " is in use by another Gloomhop; close that one first (progress would be lost)";
            profilePath = ":memory:";
        } else if (profileLock_->state() == ProfileLock::State::NoLockFile) {
            log_.warning("Profile: cannot make the lock file " + profileLock_->lockPath() +
                         "; another Gloomhop on this profile would not be noticed");
        }
    }
    profile_ = ProfileStore::open(profilePath.string(), log_);
    resources_ = std::make_unique<ResourceStore>(assetsDir_.string(), log_);
    library_ = std::make_unique<ReplayLibrary>(
        replay || dataDir.empty() ? std::filesystem::path() : dataDir / "replays", log_);

    profile_->transaction([&] {
        if (replay) {
            // The replay's run started from these values.
            for (const ProfileEntry& e : replay->start.profile) {
                switch (e.kind) {
                    case ProfileKind::Int:
                        // A value that does not parse is skipped without a warning here, unlike
                        // the command line's values below.
                        if (const auto n = profileSettingInt(e.value)) profile_->setInt(e.key, *n);
                        break;
                    case ProfileKind::Float:
                        if (const auto f = profileSettingFloat(e.value)) profile_->setFloat(e.key, *f);
                        break;
                    case ProfileKind::String:
                        profile_->setString(e.key, e.value);
                        break;
                }
            }
            // Leaves the lambda, not the constructor: profile values from the command line are not
            // mixed into a replay's start.
            return;
        }
        for (const ProfileSetting& s : options.profileSettings) {
            switch (s.kind) {
                case ProfileSetting::Kind::Int:
                    // A rejected value leaves the key as it was. 3000000000, for instance, is
                    // above the 32-bit limit of 2147483647 and ends in the warning.
                    if (const auto n = profileSettingInt(s.value)) {
                        profile_->setInt(s.key, *n);
                    } else {
                        log_.warning("Profile value for " + s.key + " is not a 32-bit integer: " + s.value);
                    }
                    break;
                case ProfileSetting::Kind::Float:
                    if (const auto f = profileSettingFloat(s.value)) {
                        profile_->setFloat(s.key, *f);
                    } else {
                        log_.warning("Profile value for " + s.key + " is not a float: " + s.value);
                    }
                    break;
                case ProfileSetting::Kind::String:
                    profile_->setString(s.key, s.value);
                    break;
            }
        }
    });

    if (replay) {
        engine_.input().setScreenSize(replay->start.screenWidth, replay->start.screenHeight);
        calendar_.fixToday(replay->start.today);
    } else {
        engine_.input().setScreenSize(options.screenWidth, options.screenHeight);
        calendar_.fixToday(options.today);
    }
    // Needs the settings, the profile and the calendar's day in place, since it reads or hands on
    // all three. It must also come before the provide() calls below, which dereference the http_
    // and services_ it sets.
    provideServices(dataDir, replay);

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
    engine_.provide<GameServices>(*services_);
    engine_.provide<ReviewFlow>(review_);
    engine_.provide<HttpClient>(*http_);
    engine_.provide(*library_);
    // The window's first launch speaks the system's language. A headless run leaves the locale out, so
    // its report is the same on every machine; `--setting language=CODE` picks a language there.
    if (!options.headless && !replay)
        languages_.systemLocale =
            LanguageCatalogue::messagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    engine_.provide(languages_);
    engine_.provide(calendar_);
    // One second more than a request's own timeout: with a timeout of 10 the wait is 11, so a
    // stalled request can run out by itself first. A replay has no curl_ and gets 0.
    const double waitForAnswers = curl_ ? curl_->options().timeoutSeconds + 1 : 0;
    engine_.addPoller([this, waitForAnswers] {
        // Finishing the transfers ahead of poll() in the same poller lets poll() find their
        // answers. A window skips the wait, which would hold up its frames.
        if (curl_ && headless_) curl_->finishTransfers(waitForAnswers);
        http_->poll();
    });
    engine_.addPoller([this] { services_->poll(); });
    engine_.addPoller([this] { review_.poll(); });
    GameInstall install{engine_, assetsDir_.string()};
    installGame(install);
    // A player known to the online service is signed in from the start (the token is kept).
    if (auto* online = dynamic_cast<OnlineGameServices*>(realServices_.get());
        online && !profile_->getString(OnlineGameServices::kTokenKey, "").empty()) {
        services_->signIn({});
    }
}

void GameRuntime::provideServices(const std::filesystem::path& dataDir, const Replay* replay) {
    // A replay builds no web client, no real services and no recorder; curl_, realServices_ and
    // recorder_ stay null, and the null tests elsewhere depend on that.
    if (replay) {
        replayHttp_ = std::make_unique<ReplayHttpClient>();
        replayServices_ = std::make_unique<ReplayGameServices>(playerFromText(replay->start.services));
        player_ = std::make_unique<ReplayPlayer>(*replay);
        // Both sinks reach their client through `this` when an answer is due, so the player has to
        // be destroyed before the clients.
        player_->setAnswerSink("http", [this](std::uint32_t n, const std::string& t) { replayHttp_->answer(n, t); });
        player_->setAnswerSink("services",
                               [this](std::uint32_t n, const std::string& t) { replayServices_->answer(n, t); });
        http_ = replayHttp_.get();
        services_ = replayServices_.get();
        return;
    }
    // The quest file is small: a host sending more is refused early (the settings may say otherwise).
    CurlHttpClient::Options httpDefaults;
    // The cap is tied to the path in the settings, so changing questsPath moves the limit of
    // 262144 bytes along with it.
    httpDefaults.maxResponseBytesByPath[settings_.getString("questsPath", kQuestsPath)] = kQuestFileMaxBytes;
    curl_ = std::make_unique<CurlHttpClient>(
        log_, CurlHttpClient::optionsFrom(settings_, dataDir.empty() ? "" : (dataDir / "cache").string(), &log_,
                                          std::move(httpDefaults)));
    if (settings_.getBool("online.enabled", !headless_)) {
        OnlineGameServices::Options online = OnlineGameServices::optionsFrom(settings_);
        // The replays waiting to be sent are kept beside the profile, and go with it.
        if (!dataDir.empty()) online.replayFolder = (dataDir / "online-replays").string();
        auto services = std::make_unique<OnlineGameServices>(*curl_, *profile_, log_, std::move(online));
        provideNamePrompt(engine_, *services);  // the first sign-in asks the player for a name
        // A new best of a recorded run goes with the run's replay, which keepReplay() hands over.
        services->setRunRecording([this] { return recorder_ && recorder_->recording(); });
        realServices_ = std::move(services);
    } else {
        realServices_ =
            std::make_unique<LocalGameServices>(dataDir.empty() ? "" : (dataDir / "services.db").string(), log_);
    }

    ReplayRecorder::Setup setup;
    setup.gameVersion = gameVersion();
    setup.seed = random_.seed();
    setup.today = calendar_.today();
    setup.settings = settingOverrides_;
    setup.records = [](const std::string& name) { return name == kRecordedScene; };
    // Written by playerText() here and read back by playerFromText() when a replay is played, so
    // the two formats must change together.
    setup.servicesState = [this] { return playerText(playerOf(*realServices_)); };
    setup.secretKeys = {OnlineGameServices::kTokenKey};
    // The player is looked up anew at each call because scenes come and go; with no scene, or none
    // holding a "Player", there is no position to give.
    setup.trackSource = [this]() -> std::optional<Vec2> {
        Scene* scene = engine_.scene();
        SceneObject* player = scene ? scene->find("Player") : nullptr;
        if (!player) return std::nullopt;
        return player->transform().position().xy();
    };
    recorder_ =
        std::make_unique<ReplayRecorder>(engine_, std::move(setup), [this](Replay&& r) { keepReplay(std::move(r)); });
    // The online client was given curl_ itself, so its own requests bypass this wrapper. What it
    // does for the game is recorded one level up, by recordingServices_.
    recordingHttp_ = std::make_unique<RecordingHttpClient>(*curl_, *recorder_);
    recordingServices_ = std::make_unique<RecordingGameServices>(*realServices_, *recorder_);
    http_ = recordingHttp_.get();
    services_ = recordingServices_.get();
}

void GameRuntime::keepReplay(Replay&& replay) {
    if (replay.frames.empty()) return;
    library_->keep(replay, ReplayLibrary::heightOf(replay));
    if (auto* online = dynamic_cast<OnlineGameServices*>(realServices_.get())) {
        // The server is sent the run as the game played it, without the client's own keys (its token).
        Replay sent = replay;
        // The keys are erased from a copy, so the file written below still gets the replay as it
        // was recorded.
        std::erase_if(sent.start.profile, [](const ProfileEntry& e) { return OnlineGameServices::keptToItself(e.key); });
        online->runRecorded(ReplayFile::encode(sent), takesUpSavedRun(sent.start));
    }
    if (!recordFile_.empty()) {
        std::string error;
        if (!ReplayFile::save(replay, recordFile_, error)) log_.warning(error);
    }
}

GameRuntime::~GameRuntime() {
    // Comes first because finishing a recording can call keepReplay(), which needs the library and
    // the real services alive.
    finishRecording();
    // The clients are declared after engine_ and would be destroyed before it, so the scenes are
    // unloaded by hand while everything they may use still exists. The resets below then go from
    // user to used: player before its clients, recording wrappers before the recorder and the real
    // clients, profile before its lock.
    engine_.scenes().unloadAll();
    player_.reset();
    replayServices_.reset();
    replayHttp_.reset();
    recordingServices_.reset();
    recordingHttp_.reset();
    recorder_.reset();
    realServices_.reset();  // an online client cancels its requests on the web client, which goes after
    curl_.reset();
    profile_.reset();
    profileLock_.reset();
    // Removed after the profile and the services that kept files in it are closed. The error_code
    // form reports a failure without throwing, which would end the program in a destructor.
    if (!tempDir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
}

bool GameRuntime::loadFirstScene(const std::string& name, std::string& error) {
    std::string first = name.empty() ? startupSceneName() : name;
    // Asked before loading, so a wrong name leaves the engine as it was and the caller can simply
    // report the error.
    if (!engine_.scenes().hasScene(first)) {
        error = "unknown scene '" + first + "'";
        return false;
    }
    engine_.scenes().loadNow(first);
    return true;
}

void GameRuntime::frame(float dt) {
    if (recorder_) recorder_->beforeFrame(dt);
    engine_.frame(dt);
}

// This and the two functions below do nothing in a replay launch, where there is no recorder.
void GameRuntime::recordPress(const std::string& objectName) {
    if (recorder_) recorder_->recordPress(objectName);
}

void GameRuntime::recordText(const std::string& utf8) {
    if (recorder_) recorder_->recordText(utf8);
}

void GameRuntime::recordBackspace() {
    if (recorder_) recorder_->recordBackspace();
}

const Replay* GameRuntime::currentRecording() const {
    return recorder_ ? recorder_->current() : nullptr;
}

void GameRuntime::finishRecording() {
    // The destructor calls this as well, so a runner that has already called it causes a second
    // finish().
    if (recorder_) recorder_->finish();
}

bool GameRuntime::startReplay(std::string& error) {
    if (!player_) {
        error = "this launch has no replay to play";
        return false;
    }
    const ReplayStart& start = player_->replay().start;
    // Checked before the engine is touched. A replay holds inputs and answers, not results, so
    // other game code could turn the same inputs into a different run.
    if (start.gameVersion != gameVersion()) {
        error = "the replay was recorded by Gloomhop " + start.gameVersion + "; this is Gloomhop " + gameVersion();
        return false;
    }
    if (!player_->start(engine_)) {
        error = "the replay's scene '" + start.scene + "' is not one of this game's";
        return false;
    }
    return true;
}

float GameRuntime::replayFrame() {
    return player_ ? player_->beforeFrame(engine_) : 0.0f;
}

bool GameRuntime::replayFinished() const {
    // Without a player the answer is true, so a loop that runs until the replay is finished ends
    // at once.
    return !player_ || player_->finished();
}

std::size_t GameRuntime::replayFrameIndex() const {
    return player_ ? player_->frameIndex() : 0;
}

std::size_t GameRuntime::replayFrameCount() const {
    // Without a replay both the index and the count are 0, so a caller showing progress must not
    // divide by the count untested.
    return player_ ? player_->frameCount() : 0;
}

}  // namespace gloom

#pragma once
// Everything one launch of the game holds: the services, the engine, and the installed game. Both the
// window and the headless runner build one of these; a replay is played by one built from the replay's
// start instead (its own in-memory profile, the recorded answers of the outside world).
//
// While the game is played, every run ("gameE0") is recorded as a replay: the runners call frame(dt),
// which hands the frame to the recorder before the engine, and tell it the buttons they press and the
// text they type. The replays of the best run and of the last three are kept beside the profile
// (ReplayLibrary, a service of the engine); `--record FILE` also writes the last one to FILE.
//
// The game services are the online client of the game's own server ("online.enabled", on in the window
// and off in headless runs unless set) or the ones kept on this device. A headless run waits, every
// frame, for the web requests under way to finish, so their answers always arrive in the frame after the
// request and a run's report is the same however fast the network is.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "frontend/LanguageManager.h"
#include "platform/render/TextureStore.h"
#include "platform/replay/Replay.h"
#include "platform/scene/Engine.h"
#include "platform/services/Calendar.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/LocalReviewFlow.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileLock.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Random.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"
#include "runtime/RunOptions.h"

namespace gloom {

class AudioOutput;
class GameServices;
class HttpClient;
class RecordingGameServices;
class RecordingHttpClient;
class ReplayGameServices;
class ReplayHttpClient;
class ReplayLibrary;
class ReplayPlayer;
class ReplayRecorder;
class SdlTextMeasurer;

class GameRuntime {
public:
    // `audio` receives every sound the game plays (the mixer, or a recorder when headless). With
    // `replay`, the launch plays that replay (start it with startReplay()).
    GameRuntime(const RunOptions& options, AudioOutput& audio, const Replay* replay = nullptr);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine& engine() { return engine_; }
    Log& log() { return log_; }
    ProfileStore& profile() { return *profile_; }
    Settings& settings() { return settings_; }
    TextureStore& textures() { return textures_; }
    ResourceStore& resources() { return *resources_; }
    GameServices& gameServices() { return *services_; }
    ReplayLibrary& replays() { return *library_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    // Why this launch cannot go on, or "": another process already has the profile open (each keeps its
    // own copy of the values, so one would overwrite the other's progress). The runtime then holds an
    // empty in-memory profile and must not be run.
    const std::string& startError() const { return startError_; }

    // Loads the first scene: the one named on the command line, or the game's start-up scene.
    // Returns false (with a reason) when the named scene does not exist.
    bool loadFirstScene(const std::string& name, std::string& error);

    // One frame of `dt` real seconds: the recorder first, then the engine.
    void frame(float dt);
    // What the runners do outside the engine that the game sees: presses by name, typed text.
    void recordPress(const std::string& objectName);
    void recordText(const std::string& utf8);
    void recordBackspace();
    // The recording under way, if any (the run being played now).
    const Replay* currentRecording() const;
    // Ends the recording under way now (the runner is about to stop) and keeps it.
    void finishRecording();

    // Replay launches: puts the engine where the recording started and builds its scene (false with a
    // reason when it cannot); then replayFrame() gives each frame's duration until replayFinished().
    bool startReplay(std::string& error);
    float replayFrame();
    bool replayFinished() const;
    std::size_t replayFrameIndex() const;
    std::size_t replayFrameCount() const;

private:
    void provideServices(const std::filesystem::path& dataDir, const Replay* replay);
    void keepReplay(Replay&& replay);

    std::filesystem::path assetsDir_;
    std::filesystem::path tempDir_;  // the fresh profile of a headless run, removed at the end
    bool headless_ = false;
    std::string recordFile_;
    std::vector<std::pair<std::string, std::string>> settingOverrides_;  // kept in every recording
    Log log_;
    Random random_;
    Settings settings_;
    std::string startError_;
    std::unique_ptr<ProfileLock> profileLock_;  // released after the profile is closed
    std::unique_ptr<ProfileStore> profile_;
    TextureStore textures_;
    std::unique_ptr<ResourceStore> resources_;
    LocalReviewFlow review_;
    LanguageTable languages_;  // loaded once per launch, kept across scenes
    Calendar calendar_;
    std::unique_ptr<SdlTextMeasurer> textMeasurer_;  // the font's own text sizes, window or not
    Engine engine_;
    std::unique_ptr<ReplayLibrary> library_;
    // The outside world: the real clients, each seen through a recording one while the game is played,
    // or the clients that answer from a replay.
    std::unique_ptr<CurlHttpClient> curl_;
    std::unique_ptr<GameServices> realServices_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<RecordingHttpClient> recordingHttp_;
    std::unique_ptr<RecordingGameServices> recordingServices_;
    std::unique_ptr<ReplayHttpClient> replayHttp_;
    std::unique_ptr<ReplayGameServices> replayServices_;
    std::unique_ptr<ReplayPlayer> player_;
    HttpClient* http_ = nullptr;
    GameServices* services_ = nullptr;
};

// Where the game's text resources are: --assets, GLOOMHOP_ASSETS, the installed assets beside the
// program (../share/gloomhop/assets), an assets folder next to it, or the source tree it was built from.
std::filesystem::path findAssetsDir(const std::string& fromCommandLine, const std::string& argv0);

// The version a replay carries and must match to be played: the game's version and the commit it was built
// from, when known.
std::string gameVersion();

// True when a recording starts on what a revival leaves in the profile for the run it reloads (the
// climb, its height, the run's tally): it takes up the run recorded before it.
bool takesUpSavedRun(const ReplayStart& start);

}  // namespace gloom

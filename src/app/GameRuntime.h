#pragma once
// Everything one launch of the game holds: the services, the engine, and the installed game.
// Both the window and the headless runner build one of these.

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "frontend/LanguageManager.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Calendar.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalReviewFlow.h"
#include "platform/services/Random.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/Settings.h"

namespace gloom {

class AudioOutput;
class SdlTextMeasurer;

class GameRuntime {
public:
    // `audio` receives every sound the game plays (the mixer, or a recorder when headless).
    GameRuntime(const RunOptions& options, AudioOutput& audio);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    Engine& engine() { return engine_; }
    Log& log() { return log_; }
    ProfileStore& profile() { return *profile_; }
    Settings& settings() { return settings_; }
    TextureStore& textures() { return textures_; }
    ResourceStore& resources() { return *resources_; }
    LocalGameServices& gameServices() { return *gameServices_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    // Loads the first scene: the one named on the command line, or the game's start-up scene.
    // Returns false (with a reason) when the named scene does not exist.
    bool loadFirstScene(const std::string& name, std::string& error);

private:
    std::filesystem::path assetsDir_;
    std::filesystem::path tempDir_;  // the fresh profile of a headless run, removed at the end
    Log log_;
    Random random_;
    Settings settings_;
    std::unique_ptr<ProfileStore> profile_;
    TextureStore textures_;
    std::unique_ptr<ResourceStore> resources_;
    std::unique_ptr<LocalGameServices> gameServices_;
    LocalReviewFlow review_;
    LanguageTable languages_;  // loaded once per launch, kept across scenes
    Calendar calendar_;
    std::unique_ptr<CurlHttpClient> http_;
    std::unique_ptr<SdlTextMeasurer> textMeasurer_;  // the font's own text sizes, window or not
    Engine engine_;
};

// Where the game's text resources are: --assets, GLOOMHOP_ASSETS, the installed assets beside the
// program (../share/gloomhop/assets), an assets folder next to it, or the source tree it was built from.
std::filesystem::path findAssetsDir(const std::string& fromCommandLine, const std::string& argv0);

}  // namespace gloom

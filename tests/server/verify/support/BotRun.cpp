/*
 * Runs the game headless with its bot at the controls and collects the scores and replays that
 * come out. The constructor builds the runtime, puts a score-reporting wrapper in front of its
 * game services and loads the run scene. Playing, waiting for a score and reviving all go through
 * frame(), which starts the bot again after a scene load and counts frames towards a shared limit.
 */
#include "server/verify/support/BotRun.h"

#include <algorithm>

#include "content/Game.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scene.h"
#include "platform/services/OnlineGameServices.h"
#include "platform/ui/PressButton.h"

namespace gloom::test {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kContinue = "continueButton";  // the result panel's revival, paid with a heart

RunOptions runOptions(const BotRunOptions& options) {
    RunOptions o;
    o.headless = true;
    o.assetsDir = findAssetsDir("", "").string();
    o.scene = "gameE0";
    o.seed = options.seed;
    o.profilePath = options.profilePath;
    o.profileSettings = {{"FirstTime", ProfileSetting::Kind::Int, "1"},
                         {OnlineGameServices::kTokenKey, ProfileSetting::Kind::String, options.token},
                         {OnlineGameServices::kPlayerIdKey, ProfileSetting::Kind::String, options.playerId},
                         {OnlineGameServices::kPlayerNameKey, ProfileSetting::Kind::String, options.playerName}};
    o.settingOverrides = {{"online.enabled", "true"}, {"online.serverUrl", options.serverUrl}};
    return o;
}

}  // namespace

// The wrapper needs the runtime's own services, so the runtime comes first. The wrapper is
// provided before the scene loads, so that scene code asking the engine for GameServices gets it.
BotRun::BotRun(const BotRunOptions& options) : options_(options) {
    runtime_ = std::make_unique<GameRuntime>(runOptions(options_), audio_);
    audio_.setClock(&runtime_->engine().time());
    reported_ = std::make_unique<server::ReportedScores>(runtime_->gameServices());
    runtime_->engine().provide<GameServices>(*reported_);
    std::string error;
    runtime_->loadFirstScene("gameE0", error);
}

// By member order reported_ would be destroyed before runtime_, whose engine still refers to it,
// so the runtime goes first.
BotRun::~BotRun() { runtime_.reset(); }

void BotRun::frame() {
    Engine& engine = runtime_->engine();
    // loadsSeen_ starts at -1, so the first frame with a scene already starts the bot.
    if (engine.scenes().loadsCompleted() != loadsSeen_ && engine.scene()) {
        loadsSeen_ = engine.scenes().loadsCompleted();
        startAutoplay(*engine.scene());
    }
    runtime_->frame(kFrame);
    ++frames_;
}

// frames_ runs over the object's whole life, so a second call after a revival gets what is left of
// maxFrames, not a fresh allowance.
bool BotRun::playToScore() {
    while (reported_->count() == reportsSeen_ && frames_ < options_.maxFrames) frame();
    const bool reported = reported_->count() > reportsSeen_;
    reportsSeen_ = reported_->count();
    return reported;
}

bool BotRun::takeUpRun() {
    Engine& engine = runtime_->engine();
    const int loads = engine.scenes().loadsCompleted();
    runtime_->recordPress(kContinue);
    if (!engine.scene() || !pressButton(*engine.scene(), kContinue)) return false;
    // Waits up to 60 frames, one second of play, for the load counter to move.
    play(60, [&] { return engine.scenes().loadsCompleted() != loads; });
    ++takenUp_;
    return engine.scenes().loadsCompleted() != loads;
}

void BotRun::play(long long frames, const std::function<bool()>& done) {
    for (long long i = 0; i < frames && !(done && done()); ++i) frame();
}

std::vector<Replay> BotRun::recordings() const {
    std::vector<Replay> run;
    // Index 0 is the latest recording: after two revivals this asks for 2, 1, 0, giving oldest
    // first.
    for (int i = takenUp_; i >= 0; --i) {
        std::optional<Replay> replay = runtime_->replays().recent(i);
        if (!replay) continue;
        std::erase_if(replay->start.profile, [](const ProfileEntry& e) { return OnlineGameServices::keptToItself(e.key); });
        run.push_back(std::move(*replay));
    }
    return run;
}

std::string replayBytes(const Replay& replay) { return ReplayFile::encode(replay); }

}  // namespace gloom::test

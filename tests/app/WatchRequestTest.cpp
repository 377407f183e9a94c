// The game's requests to watch a kept replay: the last run's holds every frame up to the request (its
// recording is finished on request), the best run's is the profile's; without a window the request
// is only logged; `gloomhop --replay FILE` refuses a file it cannot play (exit 2) before any window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RecordedRun.h"
#include "app/GameWatchRequest.h"
#include "app/WindowedRunner.h"
#include "platform/scene/Scene.h"

namespace gloom {
namespace {

// The whole line has to be equal; a longer message that contains the text does not count.
bool logged(Engine& engine, const std::string& text) {
    for (const LogLine& line : engine.log().lines()) {
        if (line.text == text) return true;
    }
    return false;
}

TEST(GameWatchRequest, TheLastRunIsTheRunJustPlayedUpToTheRequestAndTheBestOneIsKept) {
    RecordingAudio audio;
    RunOptions options = test::headlessOptions();
    options.profileSettings.push_back({"FirstTime", ProfileSetting::Kind::Int, "1"});
    GameRuntime runtime(options, audio);
    GameWatchRequest request(runtime);
    // The service has to be in the engine before the static request() below, which is given only
    // the scene and must reach this object through it.
    runtime.engine().provide<WatchRequest>(request);
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene("gameE0", error)) << error;
    startAutoplay(*runtime.engine().scene());
    // Five seconds of play, one recorded frame per call; the replay's length is checked against
    // this count.
    for (int k = 0; k < 300; ++k) runtime.frame(1.0f / 60);
    ASSERT_NE(runtime.currentRecording(), nullptr);

    EXPECT_FALSE(request.take()) << "nothing asked yet";
    WatchRequest::request(*runtime.engine().scene(), WatchRequest::Run::Last);
    EXPECT_TRUE(logged(runtime.engine(), "Watch the last run"));
    ASSERT_TRUE(request.pending());
    // Taking the request also uses it up: pending() is false afterwards, and the recording has
    // been closed.
    const std::optional<Replay> last = request.take();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->frames.size(), 300u) << "every frame up to the request";
    EXPECT_EQ(last->start.scene, "gameE0");
    EXPECT_EQ(runtime.currentRecording(), nullptr) << "finished, and kept";
    EXPECT_FALSE(request.pending());

    // The ten frames run after the recording was finished, so they must not lengthen or replace
    // the run that is handed out again.
    for (int k = 0; k < 10; ++k) runtime.frame(1.0f / 60);
    request.watch(WatchRequest::Run::Last);
    EXPECT_EQ(request.take(), last) << "asked again: the same run";
    request.watch(WatchRequest::Run::Best);
    EXPECT_EQ(request.take(), last) << "the first run kept is the best so far";
    EXPECT_TRUE(request.canWatch(WatchRequest::Run::Best));
    EXPECT_TRUE(WatchRequest::bestRunKept(*runtime.engine().scene()));

    // A best run recorded by an earlier version of the game cannot be played here: no "Best run".
    Replay earlier = *last;
    earlier.start.gameVersion = "0.0.1";
    // The copy is kept with a value far above the run's own, so it takes the place of the best
    // run. That its version then blocks watching shows it did.
    runtime.replays().keep(earlier, 1e6f);
    EXPECT_FALSE(request.canWatch(WatchRequest::Run::Best));
    EXPECT_FALSE(WatchRequest::bestRunKept(*runtime.engine().scene()));
}

TEST(GameWatchRequest, WithNothingKeptThereIsNothingToWatchAndWithoutAWindowTheRequestIsOnlyLogged) {
    RecordingAudio audio;
    GameRuntime runtime(test::headlessOptions(), audio);
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene("scene 1", error)) << error;
    runtime.frame(1.0f / 60);
    WatchRequest::request(*runtime.engine().scene(), WatchRequest::Run::Best);  // no service: logged only
    EXPECT_TRUE(logged(runtime.engine(), "Watch the best run"));

    // Made only now and never provided to the engine, so the request logged above cannot have
    // reached it.
    GameWatchRequest request(runtime);
    request.watch(WatchRequest::Run::Best);
    // With no replay kept, a request leaves nothing to take, and the reason goes to the log.
    EXPECT_FALSE(request.take());
    EXPECT_TRUE(logged(runtime.engine(), "No replay of the best run is kept"));
    request.watch(WatchRequest::Run::Last);
    EXPECT_FALSE(request.take());
}

// A window that cannot open makes the program exit with 1: a refusal (2) came before any window.
class ReplayFileRefusal : public ::testing::Test {
protected:
    // SDL reads its drivers from the environment, so naming a video driver that does not exist
    // makes opening a window fail on any machine. The dummy audio driver needs no sound device.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The test's name is part of the folder's, so tests of this fixture do not share files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("gloomhop-watch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        std::filesystem::remove_all(folder_);
    }
    // Binary mode keeps the bytes as they are. The stream is a temporary that closes at the end of
    // its statement, so the file is complete before its path is returned.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The exit code and what went to stderr.
    static std::pair<int, std::string> watch(const std::string& path) {
        RunOptions options = test::headlessOptions();
        // The shared options are for running without a window; this sends the run down the path
        // that would open one.
        options.headless = false;
        options.replayFile = path;
        ::testing::internal::CaptureStderr();
        const int code = runWindowed(options);
        return {code, ::testing::internal::GetCapturedStderr()};
    }

    std::filesystem::path folder_;
};

TEST_F(ReplayFileRefusal, AFileThatCannotBePlayedIsRefusedWithTheReasonBeforeAnyWindow) {
    const test::RecordedRun run = test::recordRun(120, 3);
    const std::string good = ReplayFile::encode(run.replay);
    // The two changed copies are encoded afresh, so they are well-formed files and can be refused
    // only for what they say.
    Replay otherVersion = run.replay;
    otherVersion.start.gameVersion = "0.0.1-other";
    Replay otherScene = run.replay;
    otherScene.start.scene = "nowhere";
    std::string flipped = good;
    // One bit in the middle is turned over. The length stays the same and the byte is sure to
    // differ, so only a check of the contents can notice.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"damaged", flipped, ""},
        {"truncated", good.substr(0, good.size() / 3), ""},
        {"not a replay", "GHRP but no more", ""},
        {"empty", "", ""},
        {"of another game version", ReplayFile::encode(otherVersion), "recorded by Gloomhop 0.0.1-other"},
        {"of a scene this game does not have", ReplayFile::encode(otherScene), "'nowhere'"},
    };
    for (const Case& c : cases) {
        // Each case writes over the file of the one before, as opening the stream truncates it.
        const auto [code, err] = watch(write("replay.ghr", c.bytes));
        EXPECT_EQ(code, 2) << c.what << ": " << err;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the prefix.
        EXPECT_EQ(err.rfind("gloomhop: ", 0), 0u) << c.what << ": " << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.what << ": " << err;
    }
    // No case writes this name, so the path leads to no file.
    const auto [missingCode, missing] = watch((folder_ / "none.ghr").string());
    EXPECT_EQ(missingCode, 2) << missing;

    // The counterpart of the refusals: exit code 1 shows that the file passed the checks and that
    // the window was then tried and failed, so the 2s above do come from the checks.
    const auto [code, err] = watch(write("good.ghr", good));
    EXPECT_EQ(code, 1) << "a good replay gets as far as the window: " << err;
}

}  // namespace
}  // namespace gloom

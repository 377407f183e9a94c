// A run played in the window's frame loop (frame durations that vary as a real display's do, rounded to
// the replay's clock) and its replay played headless agree on every frame: the same scene, clocks,
// heights, counters and log lines. And a replay that cannot be played exactly is refused whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessOptions.h"
#include "app/HeadlessRunner.h"
#include "content/Game.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/replay/ReplayFile.h"
#include "platform/replay/ReplayLibrary.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PressButton.h"
#include "runtime/GameRuntime.h"
#include "runtime/Report.h"

namespace gloom {
namespace {

// What the player does in one case: the bot, or scripted taps and presses at given real times.
struct Play {
    const char* name;
    const char* scene;
    unsigned long long seed;
    double seconds;
    bool bot;
    bool again;                          // "Again" two seconds after each game over
    std::vector<ScriptedTap> taps;       // screen pixels of a 1080x1920 screen, y from the bottom
    std::vector<ScriptedPress> presses;  // buttons by object name
    std::vector<double> backs;
};

// Taps under the blob (the run's camera keeps it about a quarter up the screen), a little left and right
// by turns, every `step` seconds from `from` to `to`.
std::vector<ScriptedTap> tapsUnderTheBlob(double from, double to, double step) {
    std::vector<ScriptedTap> taps{{1.0, 540, 900}};  // the home screen's intro, tapped away
    const float sides[] = {0, -70, 60, -40, 80};
    int k = 0;
    for (double t = from; t < to; t += step) taps.push_back({t, 540 + sides[k++ % 5], 330});
    return taps;
}

const Play kPlays[] = {
    {"the bot from the run's start", "gameE0", 3, 45, true, false, {}, {}, {}},
    {"the bot, runs after runs", "gameE0", 7, 100, true, true, {}, {}, {}},
    // From the home screen: PLAY, taps once the run's intro is over, the back key (the pause panel) and
    // Resume, more taps.
    {"scripted taps from the home screen",
     "scene 1",
     11,
     30,
     false,
     false,
     tapsUnderTheBlob(7.6, 26, 0.45),
     {{2.5, "play"}, {13.0, "resumeButton"}},
     {12.0}},
};

// One frame's trace line as text (the log lines written in it included), without the bot's own state: a
// replay has the bot's taps, not the bot.
std::string traceOf(Engine& engine, std::size_t logBefore) {
    nlohmann::ordered_json line = buildTraceLine(engine, logBefore);
    line.erase("autoplay");
    return reportText(line);
}

// The frames of every recording made while the case is played, in the window's way: durations drawn
// from a seeded source between a fast display's and a slow one's, now and then a long stall, each
// rounded to the replay's ticks; the input queued before the frame it reaches.
struct Played {
    std::vector<std::vector<std::string>> recordings;  // trace lines of each recording's frames, in order
    std::vector<Replay> replays;                       // the kept replays, oldest first
};

Played playInWindowLoop(const Play& play) {
    RunOptions options = test::headlessOptions();
    options.seed = play.seed;
    options.scene = play.scene;
    using K = ProfileSetting::Kind;
    options.profileSettings = {{"FirstTime", K::Int, "1"}, {"Tut", K::Int, "1"}, {"Day", K::String, "2030-01-01"}};
    options.today = "2030-01-01";
    RecordingAudio audio;
    GameRuntime runtime(options, audio);
    Engine& engine = runtime.engine();
    audio.setClock(&engine.time());
    std::string error;
    EXPECT_TRUE(runtime.loadFirstScene(options.scene, error)) << error;

    std::mt19937 durations(static_cast<std::mt19937::result_type>(play.seed));
    std::uniform_real_distribution<float> between(1.0f / 144, 1.0f / 24);
    Played out;
    const Replay* recording = nullptr;
    std::size_t recordedFrames = 0;
    int loadsSeen = -1;
    std::size_t nextTap = 0, nextPress = 0, nextBack = 0;
    int finger = 0;
    std::optional<Vec2> lifted;
    double endedAt = -1;  // when the run under way ended; below 0 while it goes on
    double now = 0;
    while (now < play.seconds) {
        float dt = durations() % 97 == 0 ? 0.25f : between(durations);
        dt = ReplayFile::quantize(dt);
        // A finger comes up in the frame after it went down, as a quick tap does.
        if (lifted) {
            engine.input().releaseFinger(finger, *lifted);
            finger = (finger + 1) % 8;
            lifted.reset();
        }
        if (nextTap < play.taps.size() && play.taps[nextTap].time <= now) {
            const ScriptedTap& t = play.taps[nextTap++];
            engine.input().pressFinger(finger, {t.x, t.y});
            lifted = Vec2{t.x, t.y};
        }
        for (; nextBack < play.backs.size() && play.backs[nextBack] <= now; ++nextBack) {
            engine.input().pressBack();
            engine.input().releaseBack();
        }
        if (play.bot && engine.scenes().loadsCompleted() != loadsSeen && engine.scene()) {
            loadsSeen = engine.scenes().loadsCompleted();
            startAutoplay(*engine.scene());
        }
        std::vector<std::string> presses;
        for (; nextPress < play.presses.size() && play.presses[nextPress].time <= now; ++nextPress)
            presses.push_back(play.presses[nextPress].objectName);
        if (play.again && endedAt >= 0 && now - endedAt >= 2) {
            presses.push_back("retryButton");
            endedAt = -1;
        }
        for (const std::string& name : presses) {
            runtime.recordPress(name);
            EXPECT_TRUE(engine.scene() && pressButton(*engine.scene(), name)) << name << " at " << now;
        }
        // A new recording starts with the run's scene each time it is built (the one before it is kept).
        const Replay* under = runtime.currentRecording();
        if (under && (under != recording || under->frames.size() < recordedFrames)) out.recordings.emplace_back();
        recording = under;
        recordedFrames = under ? under->frames.size() : 0;
        const std::size_t logBefore = engine.log().lines().size();
        runtime.frame(dt);
        if (under) out.recordings.back().push_back(traceOf(engine, logBefore));
        const bool ended = nlohmann::json::parse(out.recordings.empty() || !under ? "{}" : out.recordings.back().back())
                               .value("/gameOver/ended"_json_pointer, false);
        if (ended && endedAt < 0) endedAt = now;
        if (!ended && !runtime.currentRecording()) endedAt = -1;
        now += dt;
    }
    runtime.finishRecording();
    const int kept = std::min<int>(static_cast<int>(out.recordings.size()), ReplayLibrary::kRecentRuns);
    out.recordings.erase(out.recordings.begin(), out.recordings.end() - kept);
    for (int i = kept - 1; i >= 0; --i) {
        std::optional<Replay> replay = runtime.replays().recent(i);
        EXPECT_TRUE(replay.has_value());
        if (replay) out.replays.push_back(std::move(*replay));
    }
    return out;
}

std::vector<std::string> playHeadless(const Replay& replay) {
    RunOptions options = test::headlessOptions();
    RecordingAudio audio;
    GameRuntime runtime(options, audio, &replay);
    Engine& engine = runtime.engine();
    audio.setClock(&engine.time());
    std::string error;
    EXPECT_TRUE(runtime.startReplay(error)) << error;
    std::vector<std::string> lines;
    while (!runtime.replayFinished()) {
        const std::size_t logBefore = engine.log().lines().size();
        runtime.frame(runtime.replayFrame());
        lines.push_back(traceOf(engine, logBefore));
    }
    return lines;
}

TEST(ReplayRun, AWindowLoopRunAndItsHeadlessReplayAgreeOnEveryFrame) {
    for (const Play& play : kPlays) {
        SCOPED_TRACE(play.name);
        const Played played = playInWindowLoop(play);
        ASSERT_FALSE(played.replays.empty());
        ASSERT_EQ(played.replays.size(), played.recordings.size());
        for (std::size_t r = 0; r < played.replays.size(); ++r) {
            SCOPED_TRACE("recording " + std::to_string(r));
            // Through the file, as a player's replay is kept.
            std::string error;
            const std::optional<Replay> back = ReplayFile::decode(ReplayFile::encode(played.replays[r]), error);
            ASSERT_TRUE(back) << error;
            const std::vector<std::string> replayed = playHeadless(*back);
            const std::vector<std::string>& recorded = played.recordings[r];
            ASSERT_EQ(replayed.size(), recorded.size());
            for (std::size_t f = 0; f < recorded.size(); ++f) {
                ASSERT_EQ(replayed[f], recorded[f]) << "frame " << f << " of " << recorded.size();
            }
        }
        // The runs climbed: a replay that stood still would agree too easily.
        for (const std::vector<std::string>& recording : played.recordings) {
            double highest = 0;
            for (const std::string& line : recording)
                highest = std::max(highest, nlohmann::json::parse(line).value("/player/maxY"_json_pointer, 0.0));
            EXPECT_GT(highest, 3.0);
        }
        if (play.again) {
            EXPECT_GE(played.recordings.size(), 2u);
        }
    }
}

// A short real run's replay, as --record writes it.
std::string recordedRun(const std::filesystem::path& folder) {
    RunOptions options = test::headlessOptions();
    options.autoplay = true;
    options.seconds = 6;
    options.recordFile = (folder / "run.ghr").string();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
    std::ifstream in(options.recordFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReplayRun, AReplayThatCannotBePlayedExactlyIsRefusedWhole) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("gloomhop-replay-refusal-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    const std::string good = recordedRun(folder);
    ASSERT_GT(good.size(), 100u);
    std::string error;
    Replay other = *ReplayFile::decode(good, error);
    other.start.gameVersion = "0.0.1";
    Replay unknownScene = other;
    unknownScene.start.gameVersion = gameVersion();
    unknownScene.start.scene = "no such scene";
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x10);

    struct Case {
        const char* what;
        std::string bytes;  // nothing: no file at all
        bool exists = true;
        const char* says;  // a piece of the one-line reason
    };
    const Case cases[] = {
        {"another version of the game", ReplayFile::encode(other), true, "recorded by Gloomhop 0.0.1"},
        {"a scene this game does not have", ReplayFile::encode(unknownScene), true, "no such scene"},
        {"a damaged byte", flipped, true, ""},
        {"cut short", good.substr(0, good.size() - 9), true, ""},
        {"empty", "", true, ""},
        {"not a replay", "{\"frames\": []}", true, ""},
        {"no file", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = folder / "bad.ghr";
        std::filesystem::remove(file);
        if (c.exists) std::ofstream(file, std::ios::binary) << c.bytes;
        RunOptions options = test::headlessOptions();
        options.replayFile = file.string();
        options.report = true;
        options.traceFile = (folder / "trace.jsonl").string();
        std::filesystem::remove(options.traceFile);
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(options, out, err), 2);
        EXPECT_EQ(out.str(), "") << "no report of a half-played replay";
        EXPECT_FALSE(std::filesystem::exists(options.traceFile)) << "not a frame played";
        const std::string reason = err.str();
        EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << reason;
        EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
    }
    // The good one plays.
    std::ofstream(folder / "good.ghr", std::ios::binary) << good;
    RunOptions options = test::headlessOptions();
    options.replayFile = (folder / "good.ghr").string();
    options.report = true;
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
    std::filesystem::remove_all(folder);
}

TEST(ReplayRun, ARecordingCarriesNoSecret) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("gloomhop-replay-secret-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".ghr");
    RunOptions options = test::headlessOptions();
    options.autoplay = true;
    options.seconds = 3;
    options.recordFile = file.string();
    options.profileSettings = {{"FirstTime", ProfileSetting::Kind::Int, "1"},
                               {"OnlineToken", ProfileSetting::Kind::String, "a-secret-of-the-player-7f3c"}};
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(options, out, err), 0) << err.str();
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    EXPECT_EQ(bytes.find("a-secret-of-the-player-7f3c"), std::string::npos);
    std::string error;
    const std::optional<Replay> replay = ReplayFile::decode(bytes, error);
    ASSERT_TRUE(replay) << error;
    for (const ProfileEntry& e : replay->start.profile) EXPECT_NE(e.key, "OnlineToken");
    EXPECT_FALSE(replay->start.profile.empty());
}

}  // namespace
}  // namespace gloom

/*
 * Tests the command line and the headless runner from the outside: arguments go in, and an exit
 * code, output text and files come out. The CommandLine tests call the parser alone, while most
 * HeadlessRunner tests go through run(), which parses, finds the assets and runs the game in this
 * process. Code 0 means the run finished and 2 that it was refused or its output failed. Tests
 * that need files work in a TempDir, removed when the test ends.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <fstream>
#include <random>
#include <sstream>

#include "app/CommandLine.h"
#include "runtime/GameRuntime.h"
#include "app/HeadlessRunner.h"
#include "platform/services/ProfileLock.h"

namespace gloom {
namespace {

// report() parses all of out, so it suits only runs given "--report"; on other text the JSON
// library throws, which fails the test.
struct RunResult {
    int code;
    std::string out, err;
    nlohmann::json report() const { return nlohmann::json::parse(out); }
};

// A parse error comes back as code 2 with its reason in err and no game started, so callers check
// refused arguments and failed runs in the same way.
RunResult run(std::vector<std::string> args) {
    args.insert(args.begin(), "--headless");
    ParseResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) return {2, "", parsed.error};
    parsed.options.assetsDir = findAssetsDir(parsed.options.assetsDir, "").string();
    std::ostringstream out, err;
    int code = runHeadless(parsed.options, out, err);
    return {code, out.str(), err.str()};
}

// The folder name holds the test's name, so tests don't share files. A folder left by an earlier
// run is no obstacle, as create_directories accepts one that exists.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("gloomhop-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from inside a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

TEST(CommandLine, BadArgumentsGiveOneLineReasons) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "ten"}, {"--frames", "5", "--seconds", "1"}, {"--dt", "0"},     {"--screen", "100"},
        {"--set", "Coins=5"}, {"--set", "Coins=int:x"},          {"--set", "A=bool:1"}, {"--tap", "1@5"},
        {"--tap", "x@1,2"},  {"--press", "1"},                   {"--bogus"},          {"--scene"},
        {"--date", "2026-13-01"}, {"--date", "2025-02-29"},      {"--date", "26-12-23"},
        // More frames than a run takes (1e308 seconds once rounded to no frames at all), and floats
        // outside the float range.
        {"--seconds", "1e308"}, {"--seconds", "2e7"}, {"--dt", "1e-300"}, {"--frames", "2000000000"},
        {"--set", "A=float:1e39"}, {"--set", "A=float:-3.5e38"}, {"--set", "A=float:nan"},
    };
    for (const auto& args : bad) {
        ParseResult r = parseCommandLine(args);
        EXPECT_FALSE(r.error.empty()) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, ScriptedEventsAndProfileValuesAreRead) {
    ParseResult r = parseCommandLine({"--headless", "--seed", "7", "--tap", "1.5@540,300", "--back", "2", "--press",
                                      "3@resume", "--set", "MaxHeight=float:95.6", "--set", "Player=int:7", "--set",
                                      "Day=string:a=b:c", "--screen", "540x960", "--dt", "0.02"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    const RunOptions& o = r.options;
    EXPECT_EQ(o.seed, 7u);
    ASSERT_EQ(o.taps.size(), 1u);
    EXPECT_EQ(o.taps[0].time, 1.5);
    EXPECT_EQ(o.taps[0].y, 300);
    EXPECT_EQ(o.presses[0].objectName, "resume");
    ASSERT_EQ(o.profileSettings.size(), 3u);
    // Only the first "=" and the first ":" after it separate name, type and value; later ones
    // belong to the value.
    EXPECT_EQ(o.profileSettings[2].value, "a=b:c");
    EXPECT_EQ(o.screenWidth, 540);
    EXPECT_EQ(o.dt, 0.02);
}

TEST(CommandLine, ProfileFloatsReadEveryFloatAndRefuseTheRest) {
    EXPECT_EQ(profileSettingFloat("3.4028235e38"), std::numeric_limits<float>::max());
    // The smallest positive float is about 1.4e-45, and 1e-45 rounds to it.
    EXPECT_EQ(profileSettingFloat("1e-45"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(profileSettingFloat("-0.5"), -0.5f);
    // Too small is not an error: the value rounds to zero and is accepted, while one too large,
    // such as 1e39, is refused below.
    EXPECT_EQ(profileSettingFloat("1e-60"), 0.0f);
    for (const char* bad : {"1e39", "-1e300", "inf", "nan", "", "1.5x"}) EXPECT_FALSE(profileSettingFloat(bad)) << bad;
    EXPECT_EQ(profileSettingInt("-2147483648"), std::numeric_limits<int>::min());
    // One more than the largest 32-bit int, 2147483647.
    EXPECT_FALSE(profileSettingInt("2147483648"));
}

TEST(HeadlessRunner, SameSeedAndArgumentsGiveTheSameReport) {
    const std::vector<std::string> args = {"--scene", "demo", "--seed", "3", "--frames", "40", "--tap", "0.2@100,200",
                                           "--tap", "0.4@500,900", "--set", "Coins=int:12", "--report"};
    RunResult a = run(args), b = run(args);
    ASSERT_EQ(a.code, 0) << a.err;
    // Compared as text, so a change in the order or formatting of the report counts as a
    // difference too.
    EXPECT_EQ(a.out, b.out);
    nlohmann::json r = a.report();
    EXPECT_EQ(r["scene"], "demo");
    EXPECT_EQ(r["frames"], 40);
    EXPECT_EQ(r["profile"]["Coins"], 12);
    EXPECT_EQ(r["tags"]["Coin"], 3);
    std::vector<std::string> log = r["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), "demo: tap at 100,200"), log.end());
}

// The home screen's daily award goes by the given day, so its run reports the same on any day.
TEST(HeadlessRunner, AFixedDateDecidesTheDailyAward) {
    const std::vector<std::string> args = {"--scene", "scene 1", "--set", "FirstTime=int:1", "--frames", "30",
                                           "--date", "2024-02-29", "--report"};
    RunResult a = run(args);
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.report()["profile"]["Day"], "2024-02-29");
    std::vector<std::string> again = args;
    // The stored day now equals the given date, as if the award had already been given that day.
    again.insert(again.end(), {"--set", "Day=string:2024-02-29"});
    RunResult b = run(again);
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_NE(a.out, b.out);  // no award the second time that day
    // Run again after b, the first arguments give the first report: b left nothing behind that a
    // later run picks up.
    EXPECT_EQ(run(args).out, a.out);
}

TEST(HeadlessRunner, UnknownSceneIsABadArgument) {
    RunResult r = run({"--scene", "nowhere", "--frames", "1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("nowhere"), std::string::npos);
}

TEST(HeadlessRunner, DamagedProfileIsMovedAsideAndTheGameRuns) {
    TempDir dir;
    std::filesystem::path file = dir.path / "profile.db";
    {
        std::ofstream f(file, std::ios::binary);
        // The fixed seed writes the same 8192 bytes every time, so a failure can be repeated.
        std::mt19937 gen(42);
        for (int i = 0; i < 8192; ++i) f.put(static_cast<char>(gen() & 0xff));
    }
    RunResult r = run({"--scene", "demo", "--profile", file.string(), "--frames", "5", "--set", "Coins=int:3", "--report"});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json report = r.report();
    EXPECT_EQ(report["profile"]["Coins"], 3);
    bool warned = false;
    for (const std::string line : report["log"]) warned = warned || line.rfind("warning: ", 0) == 0;
    EXPECT_TRUE(warned);
    int moved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        // Adds 1 for each file name containing "damaged"; exactly one is expected, the old profile
        // under its new name.
        moved += entry.path().filename().string().find("damaged") != std::string::npos;
    }
    EXPECT_EQ(moved, 1);
}

TEST(HeadlessRunner, ProfilePathThatIsAFolderFallsBackToMemory) {
    // The folder itself is passed as the profile file. The run must still finish with code 0 and
    // report the value set on the command line.
    TempDir dir;
    RunResult r = run({"--scene", "demo", "--profile", dir.path.string(), "--frames", "5", "--set", "Lvl=int:2", "--report"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.report()["profile"]["Lvl"], 2);
}

TEST(HeadlessRunner, TraceHasOneLinePerFrame) {
    TempDir dir;
    std::filesystem::path trace = dir.path / "trace.jsonl";
    RunResult r = run({"--scene", "demo", "--frames", "12", "--trace", trace.string(), "--tap", "0.05@1,2"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(trace);
    std::string line;
    int frames = 0;
    bool tapLogged = false;
    while (std::getline(in, line)) {
        nlohmann::json t = nlohmann::json::parse(line);
        // Trace lines number their frames from 1, so the counter goes up before the comparison and
        // ends as the number of lines.
        EXPECT_EQ(t["frame"], ++frames);
        for (const std::string l : t["log"]) tapLogged = tapLogged || l == "demo: tap at 1,2";
    }
    EXPECT_EQ(frames, 12);
    EXPECT_TRUE(tapLogged);
}

// Text that is not UTF-8 (a damaged stored string, a name from the command line) reaches the report,
// the trace and the log with U+FFFD in place of its bad bytes; nothing stops the run.
TEST(HeadlessRunner, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    TempDir dir;
    const std::filesystem::path trace = dir.path / "trace.jsonl";
    // The bytes FF and FE can't occur in UTF-8, and each becomes a U+FFFD of its own. Below, C3
    // lacks the byte that should follow it and 80 has no lead byte, giving one each. E2 82 is the
    // start of a three-byte character cut short, and the two bytes together give a single U+FFFD.
    RunResult r = run({"--scene", "demo", "--frames", "3", "--set", "Quests=string:{'kiva':[{'title':'\xff\xfe'}]}",
                       "--set", "Name\xc3=string:ab\x80", "--press", "0@\xe2\x82", "--trace", trace.string(), "--report"});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json report = r.report();
    EXPECT_EQ(report["profile"]["Quests"], "{'kiva':[{'title':'\xEF\xBF\xBD\xEF\xBF\xBD'}]}");
    EXPECT_EQ(report["profile"]["Name\xEF\xBF\xBD"], "ab\xEF\xBF\xBD");
    std::ifstream in(trace);
    std::string first;
    // The press is set for time 0, so its warning belongs to the first frame's line.
    ASSERT_TRUE(std::getline(in, first));
    const nlohmann::json line = nlohmann::json::parse(first);
    const std::string warning = "warning: press: no button on an object named '\xEF\xBF\xBD'";
    EXPECT_NE(std::find(line["log"].begin(), line["log"].end(), warning), line["log"].end()) << first;
}

// Every float the profile can hold is reported, the tiny ones included (they used to stop the report).
TEST(HeadlessRunner, TinyAndHugeStoredFloatsAreReported) {
    RunResult r = run({"--scene", "demo", "--frames", "1", "--set", "Tiny=float:1e-45", "--set",
                       "Huge=float:3.4028235e38", "--report"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The report's numbers are read as doubles. The float nearest 1e-45 is really about 1.4e-45,
    // so this holds only if the report writes the float's short decimal form and not its widened
    // value.
    EXPECT_EQ(r.report()["profile"]["Tiny"], 1e-45);
    EXPECT_EQ(r.report()["profile"]["Huge"], 3.4028235e38);
}

// Output that cannot be written (a full disk) is an error with a message, not a silent success.
TEST(HeadlessRunner, OutputThatCannotBeWrittenIsAnError) {
    // On Linux this device opens normally but fails writes as a full disk would, so the error
    // appears only when the data is written out.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    const std::vector<std::vector<std::string>> cases = {
        {"--trace", "/dev/full"},
        {"--screenshot", "0@/dev/full"},
        {"--screenshot", "0@/nonexistent-folder/shot.png"},
    };
    for (const auto& extra : cases) {
        std::vector<std::string> args = {"--scene", "demo", "--frames", "3", "--screen", "64x64"};
        args.insert(args.end(), extra.begin(), extra.end());
        RunResult r = run(args);
        EXPECT_EQ(r.code, 2) << extra[1];
        EXPECT_NE(r.err.find("cannot write"), std::string::npos) << extra[1];
    }
    ParseResult parsed = parseCommandLine({"--headless", "--scene", "demo", "--frames", "1", "--report"});
    parsed.options.assetsDir = findAssetsDir("", "").string();
    // A stream without a buffer is in a failed state from the start. It stands in for standard
    // output, which run() can't replace, so runHeadless is called directly.
    std::ostream broken(nullptr);  // every write fails
    std::ostringstream err;
    EXPECT_EQ(runHeadless(parsed.options, broken, err), 2);
    EXPECT_NE(err.str().find("cannot write the report"), std::string::npos);
}

// Two games on one profile lost each other's progress (each keeps the values it opened with): while one
// has the profile, a second is refused with the reason and writes nothing to it.
TEST(HeadlessRunner, ASecondGameOnAProfileInUseIsRefusedAndWritesNothing) {
    TempDir dir;
    const std::string file = (dir.path / "profile.db").string();
    // Stores 5 coins through a complete run, which has let go of the profile by the time the lock
    // below is taken.
    ASSERT_EQ(run({"--scene", "demo", "--profile", file, "--frames", "1", "--set", "Coins=int:5"}).code, 0);
    {
        ProfileLock first(file);  // what the first game holds while it runs
        ASSERT_EQ(first.state(), ProfileLock::State::Held);
        RunResult second = run({"--scene", "demo", "--profile", file, "--frames", "1", "--set", "Coins=int:9"});
        EXPECT_EQ(second.code, 2);
        EXPECT_NE(second.err.find("is in use by another Gloomhop"), std::string::npos) << second.err;
    }
    RunResult after = run({"--scene", "demo", "--profile", file, "--frames", "1", "--report"});
    ASSERT_EQ(after.code, 0) << after.err;
    // The refused run asked for 9 coins, so 5 shows that its setting never reached the file.
    EXPECT_EQ(after.report()["profile"]["Coins"], 5);
}

// The game's own text files damaged (bytes that are not UTF-8 in the colour file, the word table and the
// quest file): home and a run played by the bot go on, and the report is JSON with U+FFFD for the bytes.
TEST(HeadlessRunner, DamagedTextFilesNeverStopARun) {
    TempDir dir;
    const std::filesystem::path assets = dir.path / "assets";
    // The damage is done to a copy, so the game's own assets stay whole for the other tests.
    std::filesystem::copy(findAssetsDir("", ""), assets, std::filesystem::copy_options::recursive);
    for (const char* name : {"Environments.txt", "Languages.txt", "Quests.json"}) {
        const std::filesystem::path file = assets / name;
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses keep this from being read as the declaration of a function.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // Overwrites every 17th byte from index 3 with a value from C3 to EA, such as C6 at index
        // 3 and D7 at index 20. These are lead bytes, which are invalid when plain text follows
        // them.
        for (std::size_t i = 3; i < text.size(); i += 17) text[i] = static_cast<char>(0xC3 + (i % 40));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the runs read it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    for (const char* scene : {"scene 1", "gameE0"}) {
        SCOPED_TRACE(scene);
        RunResult r = run({"--assets", assets.string(), "--scene", scene, "--autoplay", "--seconds", "4", "--set",
                           "FirstTime=int:1", "--set", "Splash=int:1", "--report"});
        ASSERT_EQ(r.code, 0) << r.err;
        // Only the parse matters here: bad bytes copied unchanged into the report would make it
        // throw.
        EXPECT_NO_THROW((void)r.report());
    }
}

}  // namespace
}  // namespace gloom

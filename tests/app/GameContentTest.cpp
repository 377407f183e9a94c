/*
 * Plays the real game content headless and judges it by its log and its report. One test puts the
 * resource templates of five groups into a running scene and looks for log lines above Info. The
 * others go through autoplayRun, which takes the same path as the command line, from arguments to
 * parsed JSON, to check that a seed repeats its run and that the environments play.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "runtime/GameRuntime.h"
#include "app/HeadlessOptions.h"
#include "app/HeadlessRunner.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"

namespace gloom {
namespace {

// Counts the lines that are not Info, starting at index from; errors count as well as warnings.
std::size_t warnings(const Log& log, std::size_t from = 0) {
    std::size_t n = 0;
    for (std::size_t i = from; i < log.lines().size(); ++i) n += log.lines()[i].level != LogLevel::Info;
    return n;
}

TEST(GameContent, EveryTemplateBuildsInTheRunWithoutAWarning) {
    RecordingAudio audio;
    GameRuntime runtime(test::headlessOptions(), audio);
    std::string error;
    ASSERT_TRUE(runtime.loadFirstScene("gameE0", error)) << error;
    Engine& engine = runtime.engine();
    engine.frame(1.0f / 60);
    // Marks the end of the log before the templates are made, so the loop at the end reports only
    // the lines they caused.
    const std::size_t before = engine.log().lines().size();
    ASSERT_EQ(warnings(engine.log()), 0u);
    int made = 0;
    for (const char* group : {"Pickups", "Hazards", "Rows", "Tap", "Effects"}) {
        std::vector<const Template*> templates = runtime.resources().templatesIn(group);
        EXPECT_FALSE(templates.empty()) << group;
        for (const Template* t : templates) {
            // Each object goes one unit above the last (y = 40, 41, 42 and so on), so they don't
            // all start on one spot.
            engine.scene()->instantiate(*t, {0, 40.0f + static_cast<float>(made), 2});
            ++made;
        }
    }
    EXPECT_GE(runtime.resources().templatesIn("Tap").size(), 6u);
    EXPECT_EQ(runtime.resources().templatesIn("Rows").size(), 22u);  // the 21 rows and the info text
    // Half a second of frames, so that trouble in the objects' first updates shows up too, not
    // just trouble in building them.
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    for (std::size_t i = before; i < engine.log().lines().size(); ++i) {
        EXPECT_EQ(engine.log().lines()[i].level, LogLevel::Info) << engine.log().lines()[i].text;
    }
}

// The extra arguments follow the fixed ones. The whole output is parsed, so anything printed
// beside the report makes the parse throw.
nlohmann::json autoplayRun(const std::vector<std::string>& extra, const std::string& seconds = "30") {
    std::vector<std::string> args = {"--headless", "--autoplay", "--seconds", seconds, "--report"};
    args.insert(args.end(), extra.begin(), extra.end());
    ParseResult parsed = parseCommandLine(args);
    parsed.options.assetsDir = findAssetsDir("", "").string();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(parsed.options, out, err), 0) << err.str();
    return nlohmann::json::parse(out.str());
}

TEST(GameContent, AutoplayClimbsTheSameWayForTheSameSeed) {
    nlohmann::json a = autoplayRun({"--seed", "5"});
    nlohmann::json b = autoplayRun({"--seed", "5"});
    EXPECT_EQ(a, b);
    ASSERT_TRUE(a.contains("autoplay"));
    EXPECT_GT(a["autoplay"]["height"].get<double>(), 10.0);
    EXPECT_GT(a["autoplay"]["taps"].get<int>(), 10);
    const std::set<std::string> causes = {"darkness", "fell", "explosions", "hit", "running"};
    EXPECT_TRUE(causes.count(a["autoplay"]["endedBy"].get<std::string>()));
}

TEST(GameContent, EveryEnvironmentRunsWithTheBot) {
    for (int lvl = 0; lvl < 9; ++lvl) {
        // Lvl picks the environment, 0 to 8; the scene stays "gameE0" for all of them.
        nlohmann::json r = autoplayRun({"--seed", "8", "--set", "Lvl=int:" + std::to_string(lvl)}, "15");
        EXPECT_EQ(r["scene"], "gameE0") << lvl;
        for (const std::string line : r["log"]) {
            // The side walls' note once the player is gone is the one expected warning.
            if (line.rfind("warning: ", 0) == 0) {
                EXPECT_EQ(line, "warning: The script has been disabled due to a Missing reference (player)") << lvl;
            }
        }
    }
}

}  // namespace
}  // namespace gloom

// The game against the real gloomhop-server, headless: the name asked once at the first sign-in, a
// run to a new best with the world best from the server, and the leaderboard screen showing it.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/HeadlessOptions.h"
#include "content/Game.h"
#include "content/screens/LeaderboardScreen.h"
#include "content/screens/UiKit.h"
#include "core/GameRules.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/OnlineGameServices.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PressButton.h"
#include "platform/ui/Text.h"
#include "runtime/GameRuntime.h"
#include "runtime/Report.h"
#include "server/support/ServerProcess.h"
#include "support/TestAssets.h"

namespace gloom {
namespace {

using test::ServerProcess;
using test::TempFolder;

constexpr float kFrame = 1.0f / 60;
constexpr const char* kBoard = "leaderboard_up";

class OnlineGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> arguments{"--listen", "127.0.0.1:" + std::to_string(port_)};
        // The rivals report scores without runs, which count only when scores are trusted.
        const std::vector<std::string> trust =
            verified() ? std::vector<std::string>{"--scores", "verified", "--assets", test::assetsDir()}
                       : std::vector<std::string>{"--scores", "trusted"};
        arguments.insert(arguments.end(), trust.begin(), trust.end());
        server_ = std::make_unique<ServerProcess>(GLOOMHOP_SERVER_PROGRAM, arguments, serverData_.path());
        ASSERT_TRUE(server_->started()) << server_->errors();
    }
    virtual bool verified() const { return false; }

    // A headless launch of the game on the profile `profileFile` of the test, with the online services
    // of the test's server; past the first launch and the intro.
    std::unique_ptr<GameRuntime> launch(const std::string& profileFile) {
        RunOptions o = test::headlessOptions();
        o.profilePath = profiles_.file(profileFile);
        o.settingOverrides = {{"online.enabled", "true"}, {"online.serverUrl", server_->url()}};
        o.profileSettings = {{"FirstTime", ProfileSetting::Kind::Int, "1"}, {"Splash", ProfileSetting::Kind::Int, "0"}};
        return std::make_unique<GameRuntime>(o, audio_);
    }

    // Another player on the server with a best of `score`, made through the game's own client.
    void addRival(const std::string& name, long long score) {
        Log log;
        CurlHttpClient http(log, {5, ""});
        auto profile = ProfileStore::open(":memory:", log);
        OnlineGameServices::Options options;
        options.serverUrl = server_->url();
        options.defaultName = name;
        OnlineGameServices rival(http, *profile, log, options);
        std::optional<bool> reported;
        rival.signIn([&](bool ok) {
            if (ok) rival.reportScore(kBoard, score, [&](bool sent) { reported = sent; });
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!reported && std::chrono::steady_clock::now() < deadline) {
            http.poll();
            rival.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(reported.value_or(false)) << "the rival's score reached the server";
    }

    static void frames(GameRuntime& game, int count) {
        for (int i = 0; i < count; ++i) game.frame(kFrame);
    }
    static bool press(GameRuntime& game, const std::string& name) {
        Scene* scene = game.engine().scene();
        return scene && pressButton(*scene, name);
    }
    static std::size_t namePanels(GameRuntime& game) {
        std::size_t n = 0;
        for (SceneObject* o : game.engine().scene()->allObjects()) n += o->name() == "NamePanel" ? 1 : 0;
        return n;
    }
    static InputField* nameField(GameRuntime& game) {
        SceneObject* o = game.engine().scene()->find("nameField");
        return o ? o->getComponent<InputField>() : nullptr;
    }
    // The first press of the home's leaderboard button signs in: the name form asks, `name` is typed
    // and confirmed, and the leaderboard screen opens.
    static void signInAs(GameRuntime& game, const std::string& name) {
        ASSERT_TRUE(press(game, "scoresButton"));
        frames(game, 2);
        ASSERT_NE(nameField(game), nullptr);
        nameField(game)->setText("");
        nameField(game)->typeText(name);
        ASSERT_TRUE(press(game, "nameOkButton"));
        frames(game, 10);
    }
    // The line under the open leaderboard screen's rows.
    static std::string boardNote(GameRuntime& game) {
        auto* screen = game.engine().scene()->findComponent<LeaderboardScreen>();
        return screen && screen->isOpen() && screen->status ? screen->status->text : "";
    }
    // Plays the bot's run of the first level to its end; the frames played.
    static int playRun(GameRuntime& game) {
        game.engine().scenes().loadNow("gameE0");
        Scene* scene = game.engine().scene();
        startAutoplay(*scene);
        int played = 0;
        while (!scene->find("scoresButton") && played < 60 * 300) {
            frames(game, 60);
            played += 60;
        }
        return played;
    }
    // The rows the open leaderboard screen shows, as "rank name value" with "*" on the player's row.
    static std::vector<std::string> boardRows(GameRuntime& game) {
        std::vector<std::string> out;
        auto* screen = game.engine().scene()->findComponent<LeaderboardScreen>();
        if (!screen || !screen->isOpen()) return out;
        for (const LeaderboardScreen::Row& row : screen->rows) {
            if (!row.line->activeSelf()) continue;
            const bool player = row.name->color == ui::kGold;
            out.push_back(row.rank->text + " " + row.name->text + " " + row.value->text + (player ? "*" : ""));
        }
        return out;
    }
    static Scene& home(GameRuntime& game) {
        std::string error;
        EXPECT_TRUE(game.loadFirstScene("scene 1", error)) << error;
        frames(game, 3);
        return *game.engine().scene();
    }

    int port_ = ServerProcess::freePort();
    TempFolder serverData_;
    TempFolder profiles_;
    RecordingAudio audio_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(OnlineGame, TheFirstSignInAsksForANameOnceAndALaterLaunchDoesNotAsk) {
    {
        auto game = launch("player.db");
        game->profile().setFloat("MaxHeight", 1500);  // climbed before the first sign-in
        home(*game);
        ASSERT_TRUE(press(*game, "scoresButton"));
        frames(*game, 1);
        ASSERT_EQ(namePanels(*game), 1u);
        ASSERT_NE(nameField(*game), nullptr);
        EXPECT_EQ(nameField(*game)->text(), "You") << "the default name filled in";
        ASSERT_TRUE(press(*game, "scoresButton"));  // pressed again while the question is open
        frames(*game, 1);
        EXPECT_EQ(namePanels(*game), 1u) << "asked once";

        // Confirmed empty: the default name is kept.
        nameField(*game)->setText("");
        ASSERT_TRUE(press(*game, "nameOkButton"));
        frames(*game, 10);
        EXPECT_EQ(namePanels(*game), 0u);
        EXPECT_TRUE(game->gameServices().isSignedIn());
        EXPECT_EQ(game->profile().getString(OnlineGameServices::kPlayerNameKey, ""), "You");
        EXPECT_EQ(boardRows(*game), std::vector<std::string>{"1. You 15 km*"}) << "the best climbed before";
    }
    {
        auto game = launch("player.db");
        EXPECT_TRUE(game->gameServices().isSignedIn()) << "signed in from the start";
        home(*game);
        ASSERT_TRUE(press(*game, "scoresButton"));
        frames(*game, 5);
        EXPECT_EQ(namePanels(*game), 0u) << "a later launch does not ask";
        EXPECT_EQ(boardRows(*game), std::vector<std::string>{"1. You 15 km*"});
    }
}

TEST_F(OnlineGame, ARunToANewBestReachesTheLeaderboardScreenAndTheWorldBestComesFromTheServer) {
    addRival("Rival", 5000);
    auto game = launch("player.db");
    Scene* scene = &home(*game);

    ASSERT_NO_FATAL_FAILURE(signInAs(*game, "Hopper"));
    EXPECT_EQ(boardRows(*game), std::vector<std::string>{"1. Rival 50 km"}) << "no climb yet";
    ASSERT_TRUE(press(*game, "close"));

    // A run played by the bot, ending with a new best.
    game->engine().scenes().loadNow("gameE0");
    scene = game->engine().scene();
    startAutoplay(*scene);
    frames(*game, 10);
    SceneObject* worldBest = scene->findIncludingInactive("worldBest");
    ASSERT_NE(worldBest, nullptr);
    EXPECT_FLOAT_EQ(worldBest->transform().position().y, 5000.0f) << "the marker stands at the server's best";
    int played = 0;
    while (!scene->find("scoresButton") && played < 60 * 300) {
        frames(*game, 60);
        played += 60;
    }
    ASSERT_NE(scene->find("scoresButton"), nullptr) << "the run ended";
    const float best = game->profile().getFloat("MaxHeight", 0);
    ASSERT_GT(best, 1.0f) << "a new best";
    frames(*game, 5);
    EXPECT_EQ(game->gameServices().queuedReports(), 1u) << "the new best waits for the run's replay";
    game->finishRecording();  // as leaving the run does
    for (int i = 0; i < 600 && game->gameServices().queuedReports() > 0; ++i) frames(*game, 1);
    EXPECT_EQ(game->gameServices().queuedReports(), 0u) << "the server has the score and its replay";

    // The result panel's scores button: the new best on the world leaderboard, under the name chosen.
    ASSERT_TRUE(press(*game, "scoresButton"));
    frames(*game, 5);
    const std::string height = heightLabel(static_cast<float>(static_cast<long long>(best)));
    EXPECT_EQ(boardRows(*game), (std::vector<std::string>{"1. Rival 50 km", "2. Hopper " + height + "*"}));

    // The token the profile keeps never shows in the report.
    const std::string token = game->profile().getString(OnlineGameServices::kTokenKey, "");
    ASSERT_GE(token.size(), 32u);
    const nlohmann::ordered_json report = buildReport(game->engine(), played);
    EXPECT_EQ(report["profile"][OnlineGameServices::kTokenKey], "(hidden)");
    EXPECT_EQ(reportText(report).find(token), std::string::npos);
}

class VerifiedOnlineGame : public OnlineGame {
protected:
    bool verified() const override { return true; }
};

TEST_F(VerifiedOnlineGame, ANewBestIsShownBeingCheckedUntilTheServerHasPlayedItsRun) {
    auto game = launch("player.db");
    home(*game);
    ASSERT_NO_FATAL_FAILURE(signInAs(*game, "Hopper"));
    ASSERT_TRUE(press(*game, "close"));

    playRun(*game);
    ASSERT_NE(game->engine().scene()->find("scoresButton"), nullptr) << "the run ended";
    const float best = game->profile().getFloat("MaxHeight", 0);
    ASSERT_GT(best, 1.0f) << "a new best";
    const std::string height = heightLabel(static_cast<float>(static_cast<long long>(best)));
    ASSERT_TRUE(press(*game, "scoresButton"));
    frames(*game, 5);
    EXPECT_EQ(boardRows(*game), std::vector<std::string>{}) << "the server has no score of the player yet";
    EXPECT_EQ(boardNote(*game), "New best " + height + ": being checked") << "waiting for its run";
    ASSERT_TRUE(press(*game, "close"));

    game->finishRecording();  // as leaving the run does
    for (int i = 0; i < 600 && game->gameServices().queuedReports() > 0; ++i) frames(*game, 1);
    ASSERT_EQ(game->gameServices().queuedReports(), 0u) << "the server has the score and its replay";

    // The open screen asks again while the server plays the run, and lists the score once it counts.
    ASSERT_TRUE(press(*game, "scoresButton"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (boardRows(*game).empty() && std::chrono::steady_clock::now() < deadline) {
        frames(*game, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(boardRows(*game), std::vector<std::string>{"1. Hopper " + height + "*"}) << "verified";
    EXPECT_EQ(boardNote(*game), "");
}

}  // namespace
}  // namespace gloom

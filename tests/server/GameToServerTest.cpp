// The whole way, headless: the game played by its bot, signed in to a server that verifies scores, sends
// its new best with the run's replay once; the server plays it and lists the score. Played offline, the
// run reaches the server in the game's next session.

#include <gtest/gtest.h>

#include "platform/services/GameServices.h"
#include "platform/services/TempFolder.h"
#include "runtime/GameRuntime.h"
#include "server/ServerUnderTest.h"
#include "server/support/ServerProcess.h"
#include "server/verify/GameRunChecker.h"
#include "server/verify/support/BotRun.h"

namespace gloom::test {
namespace {

using nlohmann::json;

server::ServerSettings verifiedOn(int port) {
    server::ServerSettings settings = testSettings();
    settings.scores = server::ScoreTrust::Verified;
    settings.port = port;
    return settings;
}

class GameToServerTest : public ::testing::Test {
protected:
    GameToServerTest() : checker_(findAssetsDir("", ""), {}) {}

    // The player's reports once none is pending (or as they stand after twenty seconds).
    static json settledReports(ServerUnderTest& server, const std::string& token) {
        json reports;
        for (int i = 0; i < 2000; ++i) {
            reports = body(server.http().Get("/api/v1/scores/me", ServerUnderTest::bearer(token)))["reports"];
            const bool pending = std::any_of(reports.begin(), reports.end(), [](const json& r) { return r["status"] == "pending"; });
            if (!reports.empty() && !pending) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return reports;
    }
    static BotRunOptions playerOf(ServerUnderTest& server, const std::string& token) {
        BotRunOptions options;
        options.token = token;
        options.playerId = std::to_string(
            body(server.http().Get("/api/v1/players/me", ServerUnderTest::bearer(token)))["id"].get<long long>());
        options.playerName = "Bot";
        return options;
    }
    // Plays frames until the game has nothing left to send.
    static bool sendAll(BotRun& run) {
        run.play(600, [&] { return run.runtime().gameServices().queuedReports() == 0; });
        return run.runtime().gameServices().queuedReports() == 0;
    }

    server::GameRunChecker checker_;
};

TEST_F(GameToServerTest, TheGamesNewBestGoesWithItsReplayAndIsListedOnceVerified) {
    ServerUnderTest server(StoreKind::Sqlite, verifiedOn(0), &checker_);
    ASSERT_TRUE(server);
    const std::string token = server.newPlayer("Bot");
    BotRunOptions options = playerOf(server, token);
    options.serverUrl = server.url();
    BotRun run(options);
    ASSERT_TRUE(run.playToScore());
    run.play(30);
    EXPECT_EQ(run.runtime().gameServices().queuedReports(), 1u);  // waits for the run's replay
    run.finishRecording();
    ASSERT_TRUE(sendAll(run));

    const json reports = settledReports(server, token);
    ASSERT_EQ(reports.size(), 1u) << reports.dump();
    EXPECT_EQ(reports[0]["status"], "verified") << reports.dump();
    EXPECT_EQ(reports[0]["score"], *run.score());
    EXPECT_EQ(server.topLines(), (std::vector<std::string>{"1 Bot " + std::to_string(*run.score())}));
}

TEST_F(GameToServerTest, ARunPlayedOfflineReachesTheServerInTheNextSession) {
    TempFolder folder;
    const int port = ServerProcess::freePort();
    BotRunOptions options;
    std::string token;
    {
        ServerUnderTest signUp(StoreKind::Sqlite, verifiedOn(port), &checker_);
        ASSERT_TRUE(signUp);
        token = signUp.newPlayer("Bot");
        options = playerOf(signUp, token);
        options.serverUrl = signUp.url();
        options.profilePath = folder.file("profile.db");
        signUp.restart([&] {
            // The server is away while the run is played.
            BotRun offline(options);
            ASSERT_TRUE(offline.playToScore());
            offline.play(30);
            offline.finishRecording();
            offline.play(30);
            EXPECT_GE(offline.runtime().gameServices().queuedReports(), 1u);  // the score, and achievements
        });
        // Back on its port with its data: the next session sends the run.
        BotRun later(options);
        ASSERT_TRUE(sendAll(later));
        const json reports = settledReports(signUp, token);
        ASSERT_EQ(reports.size(), 1u) << reports.dump();
        EXPECT_EQ(reports[0]["status"], "verified") << reports.dump();
        EXPECT_EQ(signUp.topLines().size(), 1u);
    }
}

}  // namespace
}  // namespace gloom::test

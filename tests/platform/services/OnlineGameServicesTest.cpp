// The online game services against the real gloomhop-server, started by the test on 127.0.0.1.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/services/CurlHttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/OnlineGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Settings.h"
#include "platform/services/TempFolder.h"
#include "server/support/ServerProcess.h"

namespace gloom {
namespace {

using test::ServerProcess;

// Has to be a board the real server knows, since it refuses a report for an unknown one with HTTP
// 400.
constexpr const char* kBoard = "leaderboard_up";

class OnlineGameServicesTest : public ::testing::Test {
protected:
    // Only picks a free port. Each test starts the server itself, so it can also run without one,
    // or stop it and start it again where the client expects it.
    OnlineGameServicesTest() : port_(ServerProcess::freePort()) {}

    // The server on the test's port, keeping its data in the test's folder.
    std::unique_ptr<ServerProcess> startServer() {
        // The data folder belongs to the fixture and not to the process, so a server started a
        // second time still knows its players and scores. The access log supplies the lines that
        // the tests count to learn how often a request was made.
        auto server = std::make_unique<ServerProcess>(
            GLOOMHOP_SERVER_PROGRAM,
            std::vector<std::string>{"--listen", "127.0.0.1:" + std::to_string(port_), "--access-log", "--keep-alive",
                                     "1", "--scores", "trusted"},
            serverData_.path());
        // A failed start is reported with the server's own error output, but does not end the test
        // here.
        EXPECT_TRUE(server->started()) << server->errors();
        return server;
    }
    // One call is one session of the game. Two clients on the same profile are the same player at
    // different times, while clients on different profiles are different players, because the
    // token is kept in the profile.
    std::unique_ptr<OnlineGameServices> client(ProfileStore& profile) {
        OnlineGameServices::Options options;
        options.serverUrl = "http://127.0.0.1:" + std::to_string(port_);
        options.defaultName = "Blob";
        options.retrySeconds = 30;
        return std::make_unique<OnlineGameServices>(http_, profile, log_, options, [this] { return now_; });
    }
    // Polls as frames would until `done` holds; false after ten seconds.
    template <class Done>
    bool pollUntil(OnlineGameServices& services, Done done) {
        // The condition is looked at before the deadline, so one that already holds returns at
        // once without a poll.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            http_.poll();
            services.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // False stands both for a failed sign-in and for one that never finished; ok is read only once
    // it holds a value.
    bool signIn(OnlineGameServices& services) {
        std::optional<bool> ok;
        services.signIn([&](bool result) { ok = result; });
        return pollUntil(services, [&] { return ok.has_value(); }) && *ok;
    }
    // Reports and waits for the answer: true when the server has it, false when it was queued.
    std::optional<bool> report(OnlineGameServices& services, long long score, const std::string& board = kBoard) {
        // Stays empty if no answer comes within the ten seconds, and an empty optional equals
        // neither true nor false, so both kinds of expectation fail on a timeout. A report the
        // server refuses gives false as well; queuedReports tells it from one that waits.
        std::optional<bool> ok;
        services.reportScore(board, score, [&](bool result) { ok = result; });
        pollUntil(services, [&] { return ok.has_value(); });
        return ok;
    }
    // The same contract as report, for an achievement's progress in percent.
    std::optional<bool> progress(OnlineGameServices& services, const std::string& id, double value) {
        std::optional<bool> ok;
        services.reportProgress(id, value, [&](bool result) { ok = result; });
        pollUntil(services, [&] { return ok.has_value(); });
        return ok;
    }
    ScoreList load(OnlineGameServices& services, LeaderboardStart start, int rows) {
        std::optional<ScoreList> list;
        services.loadScores(kBoard, start, rows, [&](const ScoreList& l) { list = l; });
        pollUntil(services, [&] { return list.has_value(); });
        // On a timeout the caller gets a default-built list, not an access to an empty optional.
        return list.value_or(ScoreList{});
    }
    // Finds the text anywhere within a line, so callers can leave out the parts of a message that
    // vary.
    bool loggedAnywhere(const std::string& text) const {
        for (const LogLine& line : log_.lines()) {
            if (line.text.find(text) != std::string::npos) return true;
        }
        return false;
    }

    Log log_;
    test::TempFolder serverData_;
    test::TempFolder clientData_;
    CurlHttpClient http_{log_, {5, ""}};
    int port_;
    // The services' clock, in seconds. It stands still unless a test moves it, so a retry after 30
    // seconds happens only on request.
    double now_ = 1000;
};

TEST_F(OnlineGameServicesTest, TheFirstSignInCreatesThePlayerOnceWithTheNameThePromptGives) {
    auto server = startServer();
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    std::string offered;
    // The prompt receives the name to suggest and a function to call with the choice. Here it
    // answers before returning, which the sign-in has to cope with.
    services->setNamePrompt([&](const std::string& defaultName, std::function<void(const std::string&)> answer) {
        offered = defaultName;
        answer("  Jelly Queen ");
    });
    ASSERT_TRUE(signIn(*services));
    EXPECT_EQ(offered, "Blob");
    EXPECT_TRUE(services->isSignedIn());
    // The blanks around the answer are gone from the name.
    EXPECT_EQ(services->playerName(), "Jelly Queen");
    EXPECT_FALSE(services->playerId().empty());
    const std::string token = profile->getString(OnlineGameServices::kTokenKey, "");
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(profile->getString(OnlineGameServices::kPlayerNameKey, ""), "Jelly Queen");

    // Signing in again, or in a later session on the same profile, makes no new player.
    services->signOut();
    // Signing out leaves the token in the profile, and that is how the next sign-in finds the same
    // player.
    EXPECT_FALSE(services->isSignedIn());
    ASSERT_TRUE(signIn(*services));
    auto later = client(*profile);
    // Any prompt here fails the test: a profile with a token must sign in without asking for a
    // name.
    later->setNamePrompt([](const std::string&, std::function<void(const std::string&)>) { FAIL() << "asked again"; });
    ASSERT_TRUE(signIn(*later));
    EXPECT_EQ(later->playerId(), services->playerId());
    server->stop(SIGTERM);  // every request's access line is written once it has stopped
    EXPECT_EQ(server->count("127.0.0.1 POST /api/v1/players 201"), 1u);
    // The token is what identifies the player to the server, so it must not turn up in the log.
    EXPECT_FALSE(loggedAnywhere(token));
}

TEST_F(OnlineGameServicesTest, APromptMayAnswerLaterAndAnEmptyAnswerKeepsTheDefault) {
    auto server = startServer();
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    // The prompt only stores the answer function and returns, as a dialog would, so the sign-in
    // stays open until the test calls it.
    std::function<void(const std::string&)> pending;
    services->setNamePrompt(
        [&](const std::string&, std::function<void(const std::string&)> answer) { pending = answer; });
    std::optional<bool> ok;
    services->signIn([&](bool result) { ok = result; });
    services->signIn([&](bool result) { EXPECT_TRUE(result); });  // joins the sign-in under way
    // Polling alone must not finish the sign-in while the name is still outstanding.
    for (int i = 0; i < 5; ++i) services->poll();
    EXPECT_FALSE(ok.has_value());
    ASSERT_TRUE(pending);
    pending("");
    pending("twice");  // a second answer is ignored
    ASSERT_TRUE(pollUntil(*services, [&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(services->playerName(), "Blob");
    server->stop(SIGTERM);
    // Two sign-ins and two answers, yet just one player was created.
    EXPECT_EQ(server->count("127.0.0.1 POST /api/v1/players 201"), 1u);
}

TEST_F(OnlineGameServicesTest, ReportsReachTheServerAndTheLeaderboardComesBackWithThePlayerMarked) {
    auto server = startServer();
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    ASSERT_TRUE(signIn(*services));
    EXPECT_EQ(report(*services, 350), true);
    // The server accepts a lower score too, so this is true; the leaderboard below still shows
    // 350.
    EXPECT_EQ(report(*services, 120), true);  // lower: the best stays
    EXPECT_EQ(progress(*services, "achievement_a_chest_of_50_coins", 100), true);

    const ScoreList top = load(*services, LeaderboardStart::TopScores, 10);
    ASSERT_TRUE(top.valid);
    EXPECT_EQ(top.leaderboardId, kBoard);
    ASSERT_EQ(top.scores.size(), 1u);
    EXPECT_EQ(top.scores[0].score, 350);
    EXPECT_EQ(top.scores[0].rank, 1);
    EXPECT_TRUE(top.scores[0].isPlayer);
    EXPECT_EQ(top.scores[0].playerName, "Blob");
    ASSERT_TRUE(top.playerScore.has_value());
    EXPECT_EQ(top.playerScore->playerId, services->playerId());

    // The snapshots are read from the services without a request. The lower 120 has not replaced
    // 350 here either, and progress of 100 counts as completed.
    EXPECT_EQ(services->scoresSnapshot(), (std::vector<StoredScore>{{kBoard, services->playerId(), "Blob", 350}}));
    EXPECT_EQ(services->achievementsSnapshot(),
              (std::vector<AchievementState>{{"achievement_a_chest_of_50_coins", 100, true}}));
    EXPECT_EQ(services->queuedReports(), 0u);
    // The saved queue is empty too, so a later session has nothing to send again.
    EXPECT_EQ(profile->getString(OnlineGameServices::kQueueKey, ""), "[]");
}

TEST_F(OnlineGameServicesTest, ThePlayerCentredWindowComesFromTheServer) {
    auto server = startServer();
    std::vector<std::unique_ptr<ProfileStore>> profiles;
    std::vector<std::unique_ptr<OnlineGameServices>> players;
    // Each player needs a profile of its own, since a shared one would sign all five in with the
    // same token.
    for (int i = 0; i < 5; ++i) {
        profiles.push_back(ProfileStore::open("", log_));
        players.push_back(client(*profiles.back()));
        ASSERT_TRUE(signIn(*players.back()));
        ASSERT_EQ(report(*players.back(), 100 * (i + 1)), true);  // 100 .. 500
    }
    // The board reads 500, 400, 300, 200, 100, so the player with 200 has rank 4. A window of
    // three puts one row above and one below: 300, 200, 100.
    const ScoreList window = load(*players[1], LeaderboardStart::PlayerCentered, 3);  // the one with 200
    ASSERT_TRUE(window.valid);
    std::vector<long long> scores;
    for (const ScoreEntry& e : window.scores) scores.push_back(e.score);
    EXPECT_EQ(scores, (std::vector<long long>{300, 200, 100}));
    EXPECT_TRUE(window.scores[1].isPlayer);
    ASSERT_TRUE(window.playerScore.has_value());
    EXPECT_EQ(window.playerScore->rank, 4);
    // With room for a single row, the window is the player's own, even at the top of the board.
    const ScoreList one = load(*players[4], LeaderboardStart::PlayerCentered, 1);
    ASSERT_EQ(one.scores.size(), 1u);
    EXPECT_EQ(one.scores[0].score, 500);
}

TEST_F(OnlineGameServicesTest, ReportsMadeWhileTheServerIsDownArriveOnceWhenItAnswersAgain) {
    auto server = startServer();
    auto profile = ProfileStore::open(clientData_.file("profile.db"), log_);
    {
        auto services = client(*profile);
        ASSERT_TRUE(signIn(*services));
        server.reset();  // SIGTERM: the server is down

        // False here means queued and not lost; the count below confirms it.
        EXPECT_EQ(report(*services, 300), false);
        EXPECT_EQ(report(*services, 450), false);  // folded into the waiting one
        // Lower than the waiting 450, so it is folded in without changing it.
        EXPECT_EQ(report(*services, 200), false);
        EXPECT_EQ(progress(*services, "keys", 20), false);
        EXPECT_EQ(progress(*services, "keys", 60), false);
        EXPECT_EQ(progress(*services, "coins", 10), false);
        // Six reports have become three: the score at 450, "keys" at 60 and "coins" at 10. Scores
        // fold by board and progress by achievement.
        EXPECT_EQ(services->queuedReports(), 3u);
        EXPECT_TRUE(loggedAnywhere("Online services: the server does not answer"));
    }
    // A later session, on the same profile, with the server back on its port and data.
    server = startServer();
    auto services = client(*profile);
    // Checked before signing in: the new session takes the queue over from the profile as soon as
    // it is built.
    EXPECT_EQ(services->queuedReports(), 3u);
    ASSERT_TRUE(signIn(*services));
    ASSERT_TRUE(pollUntil(*services, [&] { return services->queuedReports() == 0; }));
    const ScoreList top = load(*services, LeaderboardStart::TopScores, 10);
    ASSERT_EQ(top.scores.size(), 1u);
    EXPECT_EQ(top.scores[0].score, 450);
    server->stop(SIGTERM);
    // One request for the three scores and two for the three progress reports, so folded reports
    // are not sent separately and nothing is sent twice.
    EXPECT_EQ(server->count("127.0.0.1 POST /api/v1/scores 200"), 1u);
    EXPECT_EQ(server->count("127.0.0.1 POST /api/v1/achievements 200"), 2u);
    // "coins" comes first although "keys" was reported first, and neither is complete below 100.
    EXPECT_EQ(services->achievementsSnapshot(),
              (std::vector<AchievementState>{{"coins", 10, false}, {"keys", 60, false}}));
}

TEST_F(OnlineGameServicesTest, AFailedSendIsTriedAgainAfterTheRetryInterval) {
    auto server = startServer();
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    ASSERT_TRUE(signIn(*services));
    server.reset();
    EXPECT_EQ(report(*services, 300), false);

    // The server is back at once, so only the retry interval can hold the report back in the polls
    // that follow.
    server = startServer();
    for (int i = 0; i < 200; ++i) {  // before the interval has passed nothing is sent
        http_.poll();
        services->poll();
    }
    EXPECT_EQ(services->queuedReports(), 1u);
    // From 1000 to 1031, one second past the interval of 30.
    now_ += 31;
    ASSERT_TRUE(pollUntil(*services, [&] { return services->queuedReports() == 0; }));
    server->stop(SIGTERM);
    EXPECT_EQ(server->count("127.0.0.1 POST /api/v1/scores 200"), 1u);
}

TEST_F(OnlineGameServicesTest, AReportTheServerRefusesIsDroppedAndTheQueueGoesOn) {
    auto server = startServer();
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    ASSERT_TRUE(signIn(*services));
    // False as for an unreachable server, but this report is dropped: sending it again would only
    // be refused again, and it must not block those behind it.
    EXPECT_EQ(report(*services, 10, "no_such_board"), false);
    EXPECT_EQ(services->queuedReports(), 0u);
    EXPECT_TRUE(loggedAnywhere("Online services: the server refused a report for no_such_board (HTTP 400)"));
    EXPECT_EQ(report(*services, 10), true);
}

TEST_F(OnlineGameServicesTest, ATokenTheServerDoesNotKnowMakesANewPlayerAtTheNextSignIn) {
    auto server = startServer();
    auto profile = ProfileStore::open("", log_);
    // As long as a real token, but the server never issued it.
    profile->setString(OnlineGameServices::kTokenKey, std::string(64, 'a'));
    profile->setString(OnlineGameServices::kPlayerIdKey, "77");
    auto services = client(*profile);
    ASSERT_TRUE(signIn(*services));  // the kept token is used at once
    // The mistake shows only at the first report. The services then sign out and clear the token,
    // but keep the report for whoever signs in next.
    EXPECT_EQ(report(*services, 250), false);
    EXPECT_FALSE(services->isSignedIn());
    // The default "?" tells a key that was emptied from one that is missing.
    EXPECT_EQ(profile->getString(OnlineGameServices::kTokenKey, "?"), "");
    EXPECT_EQ(services->queuedReports(), 1u);

    ASSERT_TRUE(signIn(*services));
    // No score is reported again: the waiting 250 goes out under the new player.
    ASSERT_TRUE(pollUntil(*services, [&] { return services->queuedReports() == 0; }));
    EXPECT_NE(services->playerId(), "77");
    // With at, an empty list throws and fails the test, where plain indexing would read past the
    // end.
    EXPECT_EQ(load(*services, LeaderboardStart::TopScores, 1).scores.at(0).score, 250);
}

TEST_F(OnlineGameServicesTest, SignedOutNothingIsSentOrQueued) {
    auto server = startServer();
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    // Signed out, a report is turned down at once and not queued, unlike one made while the server
    // is down.
    EXPECT_EQ(report(*services, 10), false);
    EXPECT_EQ(progress(*services, "keys", 10), false);
    EXPECT_FALSE(load(*services, LeaderboardStart::TopScores, 10).valid);
    EXPECT_EQ(services->queuedReports(), 0u);
    // Without any attempt to sign in, the call asks for no screen.
    services->showLeaderboardUI();
    EXPECT_EQ(services->requestedScreen(), "");
    server->stop(SIGTERM);
    EXPECT_EQ(server->lines().size(), 1u);  // the start line: no request came
}

TEST_F(OnlineGameServicesTest, SignInFailsWhenTheServerCannotBeReached) {
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    // Nothing listens on the chosen port, so the request to create the player fails.
    EXPECT_FALSE(signIn(*services));
    EXPECT_FALSE(services->isSignedIn());
    EXPECT_TRUE(loggedAnywhere("Online services: cannot create the player Blob"));
}

TEST_F(OnlineGameServicesTest, OfflineTheChosenNameIsOfferedAgainAndTheLeaderboardStillOpens) {
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    std::vector<std::string> offered;
    services->setNamePrompt([&](const std::string& defaultName, std::function<void(const std::string&)> answer) {
        offered.push_back(defaultName);
        answer("Hopper");
    });
    // The name is chosen before the server is asked, so it is known although no player was
    // created.
    EXPECT_FALSE(signIn(*services));  // no server
    EXPECT_FALSE(services->isSignedIn());
    EXPECT_EQ(services->playerName(), "Hopper") << "the leaderboard's offline view names the player";
    EXPECT_FALSE(signIn(*services));
    // The second attempt suggests the name chosen in the first, not the default from the options.
    EXPECT_EQ(offered, (std::vector<std::string>{"Blob", "Hopper"}));
    services->showLeaderboardUI();
    // A sign-in has been tried here, so the leaderboard is requested even though it failed.
    EXPECT_EQ(services->requestedScreen(), "leaderboard") << "opened to say it is offline";

    // The game is closed and started again, still offline: the name is not lost.
    services.reset();
    auto restarted = client(*profile);
    // Read before any sign-in, so the name can only have come from the profile.
    EXPECT_EQ(restarted->playerName(), "Hopper");
    restarted->setNamePrompt([&](const std::string& defaultName, std::function<void(const std::string&)> answer) {
        offered.push_back(defaultName);
        answer(defaultName);
    });
    EXPECT_FALSE(signIn(*restarted));
    EXPECT_EQ(offered.back(), "Hopper");
}

TEST_F(OnlineGameServicesTest, AnswersOfTheWrongShapeAreTakenCalmly) {
    httplib::Server nonsense;  // answers every request 200 with members of the wrong types
    // One answer for every request, with each member the services might read of the wrong type: a
    // number as the token, text as the best score, a row that is no object.
    const auto answer = [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            R"({"token": 7, "best": "high", "progress": [1], "rows": [{"rank": "1", "name": 5, "score": 2.5},
                           3], "player": "me"})",
            "application/json");
    };
    nonsense.Post(".*", answer);
    nonsense.Get(".*", answer);
    // Bound before the thread starts, so a port that is taken ends the test while there is no
    // thread to join.
    ASSERT_TRUE(nonsense.bind_to_port("127.0.0.1", port_));
    std::thread serving([&] { nonsense.listen_after_bind(); });
    auto profile = ProfileStore::open("", log_);
    auto services = client(*profile);
    EXPECT_FALSE(signIn(*services));  // no token in the answer
    // Sign-in cannot get a token from this server, so one is planted to let the remaining calls be
    // tried.
    profile->setString(OnlineGameServices::kTokenKey, std::string(64, 'b'));
    ASSERT_TRUE(signIn(*services));
    // The status 200 settles that the report has arrived; the unusable "best" does not undo that,
    // and the services keep their own 40.
    EXPECT_EQ(report(*services, 40), true);
    EXPECT_EQ(services->scoresSnapshot().at(0).score, 40);
    const ScoreList list = load(*services, LeaderboardStart::TopScores, 5);
    EXPECT_TRUE(list.valid);
    // The row that is just the number 3 is skipped, while the object is kept with defaults for
    // what cannot be read: rank 0 for the text "1" and an empty name for the number 5.
    ASSERT_EQ(list.scores.size(), 1u);
    EXPECT_EQ(list.scores[0].rank, 0);
    EXPECT_EQ(list.scores[0].playerName, "");
    // "player" is text here, so it counts as no score of the player's.
    EXPECT_FALSE(list.playerScore.has_value());
    // Must come before the join, because the serving thread returns only once the server has been
    // stopped.
    nonsense.stop();
    serving.join();
}

TEST(OnlineGameServicesOptionsTest, OptionsComeFromTheSettings) {
    Settings settings;
    // The slash at the end is removed, so that paths beginning with one can be appended to the
    // address.
    settings.set("online.serverUrl", "http://example.test:8765/");
    settings.set("online.retrySeconds", "12.5");
    // This key stands outside the "online." group, yet it supplies the name suggested at the first
    // sign-in.
    settings.set("playerName", "Hopper");
    const OnlineGameServices::Options options = OnlineGameServices::optionsFrom(settings);
    EXPECT_EQ(options.serverUrl, "http://example.test:8765");
    EXPECT_DOUBLE_EQ(options.retrySeconds, 12.5);
    EXPECT_EQ(options.defaultName, "Hopper");
}

}  // namespace
}  // namespace gloom

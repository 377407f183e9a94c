// The online game services send a run's new best with the run's replay: once, after the run's recording
// has ended, with the recordings of the run it took up; kept beside the profile while the server cannot
// be reached, and sent in a later session; without a replay when its recording never came.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/services/Base64.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/OnlineGameServices.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/TempFolder.h"
#include "server/support/ServerProcess.h"

namespace gloom {
namespace {

using nlohmann::json;

// The one leaderboard these tests report to; the canned answers and the expected log lines spell
// out the same id.
constexpr const char* kBoard = "leaderboard_up";

// A server on 127.0.0.1 that keeps every report's body and answers with the status it is given.
class ScoresServer {
public:
    // The handlers are set before the listening thread starts, because they run on the server's
    // own threads. They share bodies_, reports_ and status_ with the test, so each access takes
    // mutex_.
    explicit ScoresServer(int port) {
        http_.set_keep_alive_max_count(1);  // a connection a request: stopping waits for none
        http_.Post("/api/v1/(scores|achievements)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // The body is kept before the answer goes out, whatever the status. A test that has
            // seen the services react to an answer will therefore find the body here, and refused
            // tries count too.
            bodies_.push_back(json::parse(req.body));
            res.status = status_;
            // An accepted report is answered "pending", so the score still has to be checked. The
            // last test relies on this when it expects 700 from scoreAwaitingCheck.
            res.set_content(status_ < 300 ? R"({"board": "leaderboard_up", "best": 0, "rank": 0, "status": "pending"})"
                                          : R"({"error": "no"})",
                            "application/json");
        });
        // No rows on the board; the player's reports as the test sets them.
        http_.Get("/api/v1/leaderboards/.*", [](const httplib::Request&, httplib::Response& res) {
            // The board is empty and has no entry for the player, so a score the services believe
            // was delivered is missing from it. That is what makes them go on to ask for
            // /api/v1/scores/me.
            res.set_content(R"({"board": "leaderboard_up", "rows": [], "player": null})", "application/json");
        });
        http_.Get("/api/v1/scores/me", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_content(json{{"reports", reports_}}.dump(), "application/json");
        });
        // Binding happens on the test's thread, so the port is taken before the constructor
        // returns. Listening blocks, so it gets a thread of its own; if the port cannot be bound
        // there is no thread, and the destructor skips the join.
        if (http_.bind_to_port("127.0.0.1", port)) thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    // The stop makes the listening call return, and the join must follow it: destroying a
    // std::thread that is still joinable ends the program.
    ~ScoresServer() {
        http_.stop();
        if (thread_.joinable()) thread_.join();
    }
    void answer(int status) {
        std::lock_guard lock(mutex_);
        status_ = status;
    }
    void reports(json list) {
        std::lock_guard lock(mutex_);
        reports_ = std::move(list);
    }
    // Returns a copy made under the lock, so a test can look through it while further requests
    // come in.
    std::vector<json> bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    httplib::Server http_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<json> bodies_;
    json reports_ = json::array();
    int status_ = 202;
};

class OnlineGameServicesReplayTest : public ::testing::Test {
protected:
    // A token and a player id are already in the profile, so signing in needs no new player.
    // ScoresServer has no route that could create one.
    OnlineGameServicesReplayTest() : port_(test::ServerProcess::freePort()) {
        profile_ = ProfileStore::open(folder_.file("profile.db"), log_);
        profile_->setString(OnlineGameServices::kTokenKey, std::string(64, 'c'));
        profile_->setString(OnlineGameServices::kPlayerIdKey, "5");
    }

    // A session of the game: signed in with the kept token, its replays beside the profile.
    std::unique_ptr<OnlineGameServices> session() {
        // Each call builds new services over the same profile, replay folder and client, which is
        // how a test plays a later session. The clock and the recording flag are read through the
        // fixture, so changing now_ or recording_ affects services that already exist.
        OnlineGameServices::Options options;
        options.serverUrl = "http://127.0.0.1:" + std::to_string(port_);
        options.retrySeconds = 30;
        options.replayFolder = folder_.file("online-replays");
        auto services = std::make_unique<OnlineGameServices>(http_, *profile_, log_, options, [this] { return now_; });
        services->setRunRecording([this] { return recording_; });
        services->signIn({});
        return services;
    }
    // Polls as frames would, for a while or until `done`.
    template <class Done>
    bool pollUntil(OnlineGameServices& services, Done done) {
        // At least three seconds of polling before giving up. The condition is tested before the
        // first poll and once more at the end, so the result reflects the last poll.
        for (int i = 0; i < 3000 && !done(); ++i) {
            http_.poll();
            services.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Runs all its rounds, at least 100 ms, with no condition to stop it. Tests call it before
    // claiming that nothing more was sent, so that an unwanted second request has time to show up.
    void pollAWhile(OnlineGameServices& services) {
        for (int i = 0; i < 100; ++i) {
            http_.poll();
            services.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Counts the replay files on disk. The error code keeps a folder that does not exist from
    // throwing; it then counts as 0.
    std::size_t keptReplays() const {
        std::error_code ec;
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.file("online-replays"), ec)) {
            (void)entry;
            ++files;
        }
        return files;
    }
    // The "replay" member as the server should receive it: an array with one base64 string for
    // each recording, in the order given.
    static json replayOf(std::initializer_list<const char*> recordings) {
        json list = json::array();
        for (const char* r : recordings) list.push_back(base64Encode(r));
        return list;
    }

    // Order matters here: http_ is built with log_, and the profile is opened with both folder_
    // and log_, so those two come first and are destroyed last.
    Log log_;
    test::TempFolder folder_;
    CurlHttpClient http_{log_, {5, ""}};
    std::unique_ptr<ProfileStore> profile_;
    int port_;
    // The services' clock, in seconds. It moves only when a test adds to it, so the 30 second
    // retry interval cannot run out by itself.
    double now_ = 1000;
    bool recording_ = false;
};

TEST_F(OnlineGameServicesReplayTest, ARunsBestWaitsForTheRunsReplayAndGoesWithItOnce) {
    ScoresServer server(port_);
    auto services = session();
    // The flag must be up before the score is reported, since that is what makes the report wait
    // for a recording.
    recording_ = true;
    std::optional<bool> ok;
    services->reportScore(kBoard, 345, [&](bool result) { ok = result; });
    services->reportProgress("keys", 10, {});  // not held back by the score
    // Two reports were queued; the count drops to 1 once the progress has been delivered, leaving
    // the score behind.
    ASSERT_TRUE(pollUntil(*services, [&] { return services->queuedReports() == 1; }));
    ASSERT_EQ(server.bodies().size(), 1u);
    EXPECT_EQ(server.bodies()[0]["id"], "keys");
    EXPECT_FALSE(ok.has_value());

    recording_ = false;
    // The second argument says whether this recording continues the run before it; false starts a
    // new run.
    services->runRecorded("the run", false);
    ASSERT_TRUE(pollUntil(*services, [&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    pollAWhile(*services);
    const std::vector<json> bodies = server.bodies();
    ASSERT_EQ(bodies.size(), 2u);
    // Comparing the whole object also rules out extra members in the report.
    EXPECT_EQ(bodies[1], (json{{"board", kBoard}, {"score", 345}, {"replay", replayOf({"the run"})}}));
    EXPECT_EQ(services->queuedReports(), 0u);
    EXPECT_EQ(keptReplays(), 0u);
    // The queue saved in the profile must be emptied as well, or a later session would send the
    // score again.
    EXPECT_EQ(profile_->getString(OnlineGameServices::kQueueKey, ""), "[]");
}

TEST_F(OnlineGameServicesReplayTest, ARunTakenUpAfterARevivalGoesWithTheRecordingsOfTheWholeRun) {
    ScoresServer server(port_);
    auto services = session();
    // Followed by another recording that starts a run, so this one must not appear in the replay.
    services->runRecorded("an older run", false);
    services->runRecorded("the run's start", false);
    recording_ = true;
    services->reportScore(kBoard, 500, {});
    recording_ = false;
    // With true the recording is added to "the run's start", so the score goes out with both
    // parts, oldest first.
    services->runRecorded("the run taken up", true);
    ASSERT_TRUE(pollUntil(*services, [&] { return services->queuedReports() == 0; }));
    ASSERT_EQ(server.bodies().size(), 1u);
    EXPECT_EQ(server.bodies()[0]["replay"], replayOf({"the run's start", "the run taken up"}));
}

TEST_F(OnlineGameServicesReplayTest, OfflineTheReplayWaitsBesideTheProfileAndIsSentOnceInALaterSession) {
    {
        ScoresServer down(port_);
        // A 503 means the report has not been taken, so it stays queued together with its replay
        // file.
        down.answer(503);
        auto services = session();
        recording_ = true;
        services->reportScore(kBoard, 345, {});
        recording_ = false;
        services->runRecorded("the run", false);
        ASSERT_TRUE(pollUntil(*services, [&] { return down.bodies().size() == 1; }));
        // The body is stored before the client has the answer, so these polls let the 503 arrive
        // and would expose an early second try.
        pollAWhile(*services);
        EXPECT_EQ(down.bodies().size(), 1u);  // tried again only after the retry interval
        EXPECT_EQ(services->queuedReports(), 1u);
        EXPECT_EQ(keptReplays(), 1u);
    }
    // The block above has destroyed its services and then its server, so the same port can be
    // bound again.
    ScoresServer server(port_);
    auto later = session();
    EXPECT_EQ(later->queuedReports(), 1u);
    // now_ has not moved, yet the report goes out: the wait after a failure does not carry over to
    // a new session.
    ASSERT_TRUE(pollUntil(*later, [&] { return later->queuedReports() == 0; }));
    pollAWhile(*later);
    ASSERT_EQ(server.bodies().size(), 1u);
    EXPECT_EQ(server.bodies()[0], (json{{"board", kBoard}, {"score", 345}, {"replay", replayOf({"the run"})}}));
    EXPECT_EQ(keptReplays(), 0u);
}

TEST_F(OnlineGameServicesReplayTest, AScoreWhoseRecordingNeverCameIsSentWithoutAReplayInTheNextSession) {
    {
        auto services = session();  // no server: the session ends on the result screen
        recording_ = true;
        services->reportScore(kBoard, 345, {});
    }
    // The run ended with its session, so no recording can still arrive for the waiting score.
    recording_ = false;
    ScoresServer server(port_);
    auto later = session();
    ASSERT_TRUE(pollUntil(*later, [&] { return later->queuedReports() == 0; }));
    ASSERT_EQ(server.bodies().size(), 1u);
    // The "replay" member is absent altogether, not an empty array.
    EXPECT_EQ(server.bodies()[0], (json{{"board", kBoard}, {"score", 345}}));
}

TEST_F(OnlineGameServicesReplayTest, AScoreWithoutAReplayJoinsARunsScoreAsHighAndNeverTheOtherWayRound) {
    ScoresServer server(port_);
    // While the server answers 503 no report can leave the queue, so the counts below show only
    // the folding.
    server.answer(503);
    auto services = session();
    recording_ = true;
    services->reportScore(kBoard, 300, {});
    recording_ = false;
    services->reportScore(kBoard, 300, {});  // the home screen's late report of the same best: folded in
    services->reportScore(kBoard, 200, {});  // lower: folded in too
    EXPECT_EQ(services->queuedReports(), 1u);
    services->reportScore(kBoard, 400, {});  // higher: a report of its own, without a replay
    EXPECT_EQ(services->queuedReports(), 2u);
    services->runRecorded("the run", false);
    server.answer(202);
    // 31 seconds is just past the retry interval of 30, so reports that failed may be tried again.
    now_ += 31;
    ASSERT_TRUE(pollUntil(*services, [&] { return services->queuedReports() == 0; }));
    pollAWhile(*services);
    std::vector<json> sent;
    // Keeps the bodies that carry a replay and those for 400, so a 300 sent without its replay
    // would leave the list one short.
    for (const json& b : server.bodies()) {
        if (b.contains("replay") || b["score"] == 400) sent.push_back(b);
    }
    ASSERT_EQ(sent.size(), 2u);
    // The 400 arrives ahead of the 300 although it was reported later, and the recording stays
    // with the 300 it was made for.
    EXPECT_EQ(sent[0], (json{{"board", kBoard}, {"score", 400}}));
    EXPECT_EQ(sent[1], (json{{"board", kBoard}, {"score", 300}, {"replay", replayOf({"the run"})}}));
}

TEST_F(OnlineGameServicesReplayTest, AReplayTheServerRefusesIsDroppedWithItsFile) {
    ScoresServer server(port_);
    // Unlike a 503, a 422 is final: the callback gets false and nothing is left queued or on disk.
    server.answer(422);
    auto services = session();
    recording_ = true;
    std::optional<bool> ok;
    services->reportScore(kBoard, 345, [&](bool result) { ok = result; });
    recording_ = false;
    services->runRecorded("a run the server does not take", false);
    ASSERT_TRUE(pollUntil(*services, [&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(services->queuedReports(), 0u);
    EXPECT_EQ(keptReplays(), 0u);
    bool warned = false;
    for (const LogLine& line : log_.lines())
        warned =
            warned ||
            line.text == "Online services: the server refused a report for leaderboard_up (HTTP 422); it is dropped";
    EXPECT_TRUE(warned);
}

TEST_F(OnlineGameServicesReplayTest, AScoreBeingCheckedIsCheckedNoMoreOnceTheServerRefusesIt) {
    ScoresServer server(port_);
    auto services = session();
    // No run is being recorded, so the score is sent without waiting for one.
    services->reportScore(kBoard, 700, {});
    ASSERT_TRUE(pollUntil(*services, [&] { return services->queuedReports() == 0; }));
    EXPECT_EQ(services->scoreAwaitingCheck(kBoard), 700) << "answered pending";

    // A leaderboard without the score asks after the player's reports.
    const auto loadBoard = [&] {
        // The callback fires when the board has been loaded; the extra polls give the follow-up
        // request for the player's reports time to be answered. A failing ASSERT_TRUE in here
        // leaves only the lambda, not the test.
        bool answered = false;
        services->loadScores(kBoard, LeaderboardStart::TopScores, 10, [&](const ScoreList&) { answered = true; });
        ASSERT_TRUE(pollUntil(*services, [&] { return answered; }));
        pollAWhile(*services);
    };
    server.reports(json::array({{{"report", 1}, {"board", kBoard}, {"score", 700}, {"status", "pending"}}}));
    loadBoard();
    EXPECT_EQ(services->scoreAwaitingCheck(kBoard), 700) << "still pending";

    // The same report as before, now refused; the reason given here is expected word for word in
    // the log.
    server.reports(json::array({{{"report", 1},
                                 {"board", kBoard},
                                 {"score", 700},
                                 {"status", "refused"},
                                 {"reason", "the run does not reach that score"}}}));
    loadBoard();
    // 0 means that no score on this board is waiting for a check.
    EXPECT_EQ(services->scoreAwaitingCheck(kBoard), 0);
    bool warned = false;
    for (const LogLine& line : log_.lines()) {
        warned = warned || line.text ==
                               "Online services: the server refused the score 700 on leaderboard_up (the run "
                               "does not reach that score)";
    }
    EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace gloom

// Scores the server verifies by playing the replay of their run, on both stores: a real run played by the
// game's bot is pending, then verified and listed; a forged score, an edited touch and a changed random
// state are played and refused; another version, a damaged file and another player's run are refused at
// once; each refusal has its log line; a pending report outlives a restart; the queue is bounded.

#include <gtest/gtest.h>

#include <map>

#include "platform/replay/ReplayFile.h"
#include "platform/services/Base64.h"
#include "runtime/GameRuntime.h"
#include "server/ServerUnderTest.h"
#include "server/verify/GameRunChecker.h"
#include "server/verify/support/BotRun.h"

namespace gloom::test {
namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";
constexpr const char* kBoard = "leaderboard_up";

struct RecordedRun {
    // What one bot run leaves behind. The score stays at -1 when the bot never scored, which is
    // why the tests assert a score above 0 before they use the recording.
    Replay recording;
    long long score = -1;
};

// The bot's run as the player with this id (played once per id for the whole program: fresh stores number
// their players alike).
const RecordedRun& botRunAs(const std::string& playerId) {
    // Runs are kept by player id because a replay names its player, so Ann's recording is no use
    // to a test that needs Bob's. References into a std::map stay valid when more entries are
    // added, so callers can hold the returned one while other ids are played.
    static std::map<std::string, RecordedRun> runs;
    auto it = runs.find(playerId);
    if (it != runs.end()) return it->second;
    BotRunOptions options;
    options.playerId = playerId;
    BotRun run(options);
    RecordedRun recorded;
    // A bot that fails to score is stored too, with the default -1. Later tests with the same id
    // then fail at their own assertion instead of playing the run again.
    if (run.playToScore()) {
        // The run goes on past the score before the recording is closed. The score is read last,
        // so it is the one that stands at the end of the recording.
        run.play(30);
        run.finishRecording();
        recorded.recording = run.recordings().front();
        recorded.score = *run.score();
    }
    return runs.emplace(playerId, std::move(recorded)).first->second;
}

// Plays runs with the game, unless it is told to hold them: then each run waits, and is given up when the
// server stops.
class HoldingChecker final : public server::RunChecker {
public:
    // The game's checker is held by reference and has to outlive this one.
    explicit HoldingChecker(const server::RunChecker& game) : game_(game) {}
    void hold(bool held) { held_ = held; }
    int holding() const { return holding_; }

    // Inspection is never held back. The answer to a sent score therefore comes at once, even
    // while verify() keeps the run waiting.
    server::Inspection inspect(const std::vector<std::string>& parts, const server::ScoreClaim& claim) const override {
        return game_.inspect(parts, claim);
    }
    std::optional<server::Verdict> verify(const std::vector<std::string>& parts, const server::ScoreClaim& claim,
                                          const std::atomic<bool>& stopping) const override {
        // Counted before the wait starts, so a test that set the hold can poll holding() to learn
        // that a worker has taken a run.
        ++holding_;
        while (held_) {
            // Without this check a held run would keep its worker in the loop while the server
            // tries to stop. The empty result is no verdict, neither verified nor refused, so the
            // report can still be pending after a restart.
            if (stopping) {
                --holding_;
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        --holding_;
        return game_.verify(parts, claim, stopping);
    }

private:
    const server::RunChecker& game_;
    // Both values cross threads: the test sets the hold and reads the count while the server's
    // workers do the opposite. The count is mutable because verify() is const.
    std::atomic<bool> held_{false};
    mutable std::atomic<int> holding_{0};
};

server::ServerSettings verifiedSettings() {
    server::ServerSettings settings = testSettings();
    settings.scores = server::ScoreTrust::Verified;
    settings.verify.workers = 2;
    return settings;
}

class VerifiedScoresTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // Hands the settings to the constructor below, which a derived fixture can call with its own,
    // as BoundedQueueTest does.
    VerifiedScoresTest() : VerifiedScoresTest(verifiedSettings()) {}
    explicit VerifiedScoresTest(server::ServerSettings settings)
        : game_(findAssetsDir("", ""), {}), checker_(game_), server_(GetParam(), settings, &checker_) {}

    // Checked here and not in the constructor because a fatal assertion in SetUp() keeps the test
    // body from running, so no test goes on with a server that did not start.
    void SetUp() override { ASSERT_TRUE(server_); }

    struct Someone {
        std::string token;
        std::string id;
    };
    Someone newPlayer(const std::string& name) {
        Someone p{server_.newPlayer(name), ""};
        // The id is asked for with the player's own token and turned into text, the form in which
        // botRunAs() and the replay's player data take it.
        p.id = std::to_string(body(server_.http().Get("/api/v1/players/me", ServerUnderTest::bearer(p.token)))["id"].get<long long>());
        return p;
    }
    // Takes recordings as raw bytes, not as Replay objects, so a test can send damaged or
    // shortened ones. Bytes cannot stand in JSON as they are, so each recording becomes one base64
    // string in the list.
    httplib::Result send(const Someone& p, long long score, const std::vector<std::string>& recordings) {
        json replay = json::array();
        for (const std::string& r : recordings) replay.push_back(base64Encode(r));
        return server_.http().Post("/api/v1/scores", ServerUnderTest::bearer(p.token),
                                   json{{"board", kBoard}, {"score", score}, {"replay", replay}}.dump(), kJson);
    }
    httplib::Result send(const Someone& p, long long score, const Replay& recording) {
        return send(p, score, std::vector<std::string>{ReplayFile::encode(recording)});
    }
    // The player's report `id` once it is no longer pending (or as it stands after twenty seconds).
    json settled(const Someone& p, long long id) {
        // Stays null until the report shows up in the player's list. The is_object() check below
        // matters for that: reading "status" from a null value would give something other than
        // "pending" and end the wait too early.
        json found;
        for (int i = 0; i < 2000; ++i) {
            const json list = body(server_.http().Get("/api/v1/scores/me", ServerUnderTest::bearer(p.token)));
            for (const json& r : list["reports"]) {
                if (r["report"] == id) found = r;
            }
            if (found.is_object() && found["status"] != "pending") return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return found;
    }

    // The order of these three members matters. The checker refers to the game and the server
    // points to the checker, so they are built in this order and destroyed in reverse, with the
    // server gone before what its workers call.
    server::GameRunChecker game_;
    HoldingChecker checker_;
    ServerUnderTest server_;
};

TEST_P(VerifiedScoresTest, ARealRunIsPendingThenVerifiedAndListed) {
    const Someone ann = newPlayer("Ann");
    // The run has to be played under Ann's id, because a replay that names another player is
    // refused before it is played.
    const RecordedRun& run = botRunAs(ann.id);
    ASSERT_GT(run.score, 0);
    // Set before the score is sent. Otherwise a fast worker could verify the run before the checks
    // on the pending state are made.
    checker_.hold(true);
    const auto res = send(ann, run.score, run.recording);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 202);
    const json pending = body(res);
    EXPECT_EQ(pending["status"], "pending");
    EXPECT_EQ(pending["score"], run.score);
    // A pending score does not count towards the player's best, which is still 0 here and becomes
    // the run's score in the repeated answer below.
    EXPECT_EQ(pending["best"], 0);
    EXPECT_TRUE(server_.topLines().empty());  // listed only once verified
    checker_.hold(false);
    const json verified = settled(ann, pending["report"]);
    // The whole object is compared, so a verified report must carry these four fields and nothing
    // more, such as a leftover reason.
    EXPECT_EQ(verified, (json{{"report", pending["report"]}, {"board", kBoard}, {"score", run.score}, {"status", "verified"}}));
    EXPECT_EQ(server_.topLines(), (std::vector<std::string>{"1 Ann " + std::to_string(run.score)}));
    // Sent again (its answer was lost), it is the same report.
    const auto again = send(ann, run.score, run.recording);
    // 200 and not 202: nothing new was accepted for checking, and the answer gives the state of
    // the report that is already there.
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(body(again)["report"], pending["report"]);
    EXPECT_EQ(body(again)["status"], "verified");
    EXPECT_EQ(body(again)["best"], run.score);
    EXPECT_EQ(body(again)["rank"], 1);
}

TEST_P(VerifiedScoresTest, AForgedScoreAnEditedTouchAndAChangedSeedArePlayedAndRefused) {
    const Someone ann = newPlayer("Ann");
    const RecordedRun& run = botRunAs(ann.id);
    ASSERT_GT(run.score, 0);
    Replay moved = run.recording;
    // Looks for the first finger press from a third of the way into the run and mirrors it across
    // the screen: on a width of 400, x = 100 becomes 300. Setting `done` stops the change after
    // one press and also ends the outer loop.
    for (std::size_t f = moved.frames.size() / 3, done = 0; f < moved.frames.size() && !done; ++f) {
        for (ReplayEvent& e : moved.frames[f].events) {
            if (e.kind == ReplayEventKind::FingerPress && !done) {
                e.position.x = static_cast<float>(moved.start.screenWidth) - e.position.x;
                done = 1;
            }
        }
    }
    Replay reseeded = run.recording;
    // XOR with a value other than zero changes the number whatever it was, so the replay is sure
    // to start from a different random state.
    reseeded.start.randomState[2] ^= 0x77;
    // The first case keeps the real recording and doubles the claim. The other two keep the real
    // score and change the recording, so playing it no longer bears the score out.
    const struct {
        const char* what;
        long long claimed;
        const Replay* recording;
    } cases[] = {{"a forged score", run.score * 2, &run.recording}, {"an edited touch", run.score, &moved},
                 {"a changed seed", run.score, &reseeded}};
    for (const auto& c : cases) {
        const auto res = send(ann, c.claimed, *c.recording);
        ASSERT_TRUE(res) << c.what;
        // All three are accepted at first: the recordings are well formed and name the right
        // player and version, so the mismatch shows only when the run is played.
        ASSERT_EQ(res->status, 202) << c.what;
        const json report = settled(ann, body(res)["report"]);
        EXPECT_EQ(report["status"], "refused") << c.what;
        const std::string reason = report.value("reason", "");
        // rfind() with position 0 can match at the very start only, so this tests that the reason
        // begins with these words.
        EXPECT_EQ(reason.rfind("its run ", 0), 0u) << c.what << ": " << reason;
        // The log line has to name the claimed score, the player, the board and the report, and
        // end with the same reason the player is given.
        EXPECT_NE(server_.logText().find("refused the score " + std::to_string(c.claimed) + " of player " + ann.id + " on " +
                                         kBoard + " (report " + std::to_string(body(res)["report"].get<long long>()) +
                                         "): " + reason),
                  std::string::npos)
            << c.what << "\n" << server_.logText();
    }
    EXPECT_TRUE(server_.topLines().empty());
    // The log names players by id. The token, which is what lets a client act as the player, must
    // not appear in it.
    EXPECT_EQ(server_.logText().find(ann.token), std::string::npos);
}

TEST_P(VerifiedScoresTest, ReplaysThatCannotStandForTheScoreAreRefusedAtOnce) {
    const Someone ann = newPlayer("Ann");
    const RecordedRun& run = botRunAs(ann.id);
    ASSERT_GT(run.score, 0);
    Replay older = run.recording;
    // Nothing but the version differs from the real run, so the refusal can come from the version
    // alone.
    older.start.gameVersion = "0.0.1";
    std::string damaged = ReplayFile::encode(run.recording);
    // One flipped bit a third of the way into the encoded file is enough to make it unreadable as
    // a replay.
    damaged[damaged.size() / 3] ^= 0x01;
    // The reasons are beginnings of messages and are compared as such, because the rest, such as
    // the running game's version or the decoder's own words, is not fixed here.
    const struct {
        const char* what;
        std::vector<std::string> recordings;
        const char* reason;
    } cases[] = {
        {"another version", {ReplayFile::encode(older)}, "it was recorded by Gloomhop 0.0.1, not by Gloomhop "},
        {"a damaged file", {damaged}, "it is not a replay: "},
        {"the run left out", {ReplayFile::encode(run.recording).substr(0, 40)}, "it is not a replay: "},
    };
    for (const auto& c : cases) {
        const auto res = send(ann, run.score, c.recordings);
        ASSERT_TRUE(res) << c.what;
        // The refusal is the answer to the request itself, so there is nothing to wait for with
        // settled().
        EXPECT_EQ(res->status, 422) << c.what;
        EXPECT_EQ(body(res)["status"], "refused") << c.what;
        const std::string error = body(res).value("error", "");
        EXPECT_EQ(error.rfind(std::string("the replay was refused: ") + c.reason, 0), 0u) << c.what << ": " << error;
        // This line has no report number, unlike the one for a run that was played: the refusal
        // comes before a report is made, and the player's list is still empty at the end of the
        // test.
        EXPECT_NE(server_.logText().find("refused the score " + std::to_string(run.score) + " of player " + ann.id + " on " +
                                         kBoard + ": " + c.reason),
                  std::string::npos)
            << c.what;
    }
    // Not base64, not a list, too many recordings, too large: the form is wrong, or the size.
    const auto post = [&](const json& replay) {
        return server_.http()
            .Post("/api/v1/scores", ServerUnderTest::bearer(ann.token),
                  json{{"board", kBoard}, {"score", run.score}, {"replay", replay}}.dump(), kJson)
            ->status;
    };
    // The five requests answered 400 are, in order: text that is not base64, a string in place of
    // the list, an empty list, a number in place of a string, and nine recordings.
    EXPECT_EQ(post(json::array({"not base64!"})), 400);
    EXPECT_EQ(post(base64Encode("one")), 400);
    EXPECT_EQ(post(json::array()), 400);
    EXPECT_EQ(post(json::array({5})), 400);
    EXPECT_EQ(post(json(std::vector<std::string>(9, base64Encode("x")))), 400);
    // This request has the right form and is only too large, hence 413 and not 400.
    EXPECT_EQ(post(json::array({base64Encode(std::string(262145, 'x'))})), 413);
    // An older game's report without a replay counts for nothing.
    const auto bare = server_.reportScore(ann.token, run.score);
    // It is answered as a success, so an older game sees no error, but the best score and the rank
    // stay at 0.
    EXPECT_EQ(bare->status, 200);
    EXPECT_EQ(body(bare), (json{{"board", kBoard}, {"best", 0}, {"rank", 0}, {"status", "unverified"}}));
    EXPECT_TRUE(server_.topLines().empty());
    EXPECT_TRUE(body(server_.http().Get("/api/v1/scores/me", ServerUnderTest::bearer(ann.token)))["reports"].empty());
}

TEST_P(VerifiedScoresTest, AnotherPlayersRunIsRefusedAlsoWithItsNameChanged) {
    const Someone ann = newPlayer("Ann");
    const Someone bob = newPlayer("Bob");
    const RecordedRun& run = botRunAs(ann.id);
    ASSERT_GT(run.score, 0);
    // The recording still carries Ann's id, so it is refused because of the player it names. Ann
    // has not sent it yet, so this cannot be the check for a repeated run.
    const auto taken = send(bob, run.score, run.recording);
    EXPECT_EQ(taken->status, 422);
    EXPECT_EQ(body(taken)["error"], "the replay was refused: it is another player's run");
    // Ann's own report has to come before Bob's copy, since the next refusal depends on the server
    // having seen this run.
    ASSERT_EQ(send(ann, run.score, run.recording)->status, 202);
    Replay renamed = run.recording;
    // With Bob's id and name written in, the copy passes the check on the player. It is still
    // recognised as the run Ann sent, so changing the player data does not make it a new run.
    renamed.start.services = json{{"signedIn", true}, {"id", bob.id}, {"name", "Bob"}}.dump();
    const auto copied = send(bob, run.score, renamed);
    EXPECT_EQ(copied->status, 409);
    EXPECT_EQ(body(copied)["error"], "the replay was refused: another player sent this run before");
    EXPECT_NE(server_.logText().find("refused the score " + std::to_string(run.score) + " of player " + bob.id + " on " +
                                     kBoard + ": another player sent this run before"),
              std::string::npos);
    // Neither attempt left a report with Bob, not even a refused one.
    EXPECT_TRUE(body(server_.http().Get("/api/v1/scores/me", ServerUnderTest::bearer(bob.token)))["reports"].empty());
}

TEST_P(VerifiedScoresTest, APendingReportOutlivesARestartAndIsPlayedAfterIt) {
    const Someone ann = newPlayer("Ann");
    const RecordedRun& run = botRunAs(ann.id);
    ASSERT_GT(run.score, 0);
    // Keeps the run from being played by the first server, so the report is still pending when
    // that server stops.
    checker_.hold(true);
    const auto res = send(ann, run.score, run.recording);
    ASSERT_EQ(res->status, 202);
    const long long id = body(res)["report"];
    // The hold is lifted within the restart and not before it. Lifted earlier, the old server
    // could finish the run and no pending report would be left for the new one to find.
    server_.restart([&] { checker_.hold(false); });
    EXPECT_EQ(settled(ann, id)["status"], "verified");
    EXPECT_EQ(server_.topLines(), (std::vector<std::string>{"1 Ann " + std::to_string(run.score)}));
    // Shows that the report was found in the store at the start, and not verified just before the
    // stop.
    EXPECT_NE(server_.logText().find("1 score reports wait for their replays to be played"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothStores, VerifiedScoresTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         storeName);

// A full queue, or a player's full share of it, is answered 503: the game sends the report again later.
server::ServerSettings smallQueue() {
    server::ServerSettings settings = verifiedSettings();
    // With a single worker, one held run blocks all checking, so what is sent afterwards has to
    // wait.
    settings.verify.workers = 1;
    settings.verify.queue = 2;
    settings.verify.perPlayer = 2;
    return settings;
}

// Same helpers with tighter limits. The settings are fixed when the server is built, so they need
// a fixture of their own.
class BoundedQueueTest : public VerifiedScoresTest {
protected:
    BoundedQueueTest() : VerifiedScoresTest(smallQueue()) {}
};

TEST_P(BoundedQueueTest, PastTheQueuesBoundAReportIsAnswered503) {
    const Someone ann = newPlayer("Ann");
    const RecordedRun& run = botRunAs(ann.id);
    ASSERT_GT(run.score, 0);
    checker_.hold(true);
    // Runs that differ by a pixel: each is a run of its own.
    const auto variant = [&](int n) {
        Replay r = run.recording;
        // The added touch has a different x for each n, so the three encoded runs differ.
        // Identical ones would be answered with the first report again and would never fill the
        // queue.
        r.frames.back().events.push_back(ReplayEvent::touch(ReplayEventKind::FingerMove, 0, {static_cast<float>(n), 1}));
        return r;
    };
    EXPECT_EQ(send(ann, run.score, variant(1))->status, 202);  // played (held)
    // Waits up to 500 rounds of a millisecond for the worker to take the first run, so that the
    // second one is sent while the first is being played and not still queued.
    for (int i = 0; i < 500 && checker_.holding() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(send(ann, run.score, variant(2))->status, 202);  // waits: Ann's share is full
    const auto full = send(ann, run.score, variant(3));
    // One run held and one waiting make two, the player's limit, so the third is turned away.
    EXPECT_EQ(full->status, 503);
    EXPECT_EQ(full->get_header_value("Retry-After"), "60");
    // The report answered 503 leaves no trace, so the game can send it again later as a new one.
    EXPECT_EQ(body(server_.http().Get("/api/v1/scores/me", ServerUnderTest::bearer(ann.token)))["reports"].size(), 2u);
    checker_.hold(false);
}

// Instantiating the base fixture does not cover a derived one, so this suite needs its own line to
// run on both stores.
INSTANTIATE_TEST_SUITE_P(BothStores, BoundedQueueTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

}  // namespace
}  // namespace gloom::test

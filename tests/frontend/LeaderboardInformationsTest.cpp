/*
 * Sends leaderboard requests to a local score file and checks when the answers come, in what form,
 * and what is logged. When signed in, a request is answered by a later poll, which the fixture
 * hooks into the engine's step, so the tests call, step and then compare. Scores are stored in
 * hundredths of a km, and a signed-out caller gets -0.01 instead. Other players are played by
 * further service objects on the same file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "frontend/GPGSIds.h"
#include "frontend/LeaderboardInformations.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/Settings.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// Signs in like the local service but throws as soon as scores are asked for, so the failure
// happens inside the request call and not in a later callback.
class FailingGameServices : public LocalGameServices {
public:
    using LocalGameServices::LocalGameServices;
    void loadScores(const std::string&, LeaderboardStart, int, ScoresCallback) override {
        throw std::runtime_error("no connection");
    }
};

struct LeaderboardFixture : ::testing::Test {
    test::SceneHarness harness;
    // The test's own name is part of the file name, so tests running at the same time in separate
    // processes do not mix their scores.
    std::string file =
        (std::filesystem::path(::testing::TempDir()) /
         ("scores-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db"))
            .string();
    std::unique_ptr<LocalGameServices> services;
    const std::string board = "leaderboard_up";

    void SetUp() override {
        // A file left behind by an aborted run would bring old scores in, so it is removed before
        // the service opens it.
        std::filesystem::remove(file);
        services = std::make_unique<LocalGameServices>(file, harness.log());
        use(*services);
    }
    void TearDown() override { std::filesystem::remove(file); }
    void use(GameServices& s) {
        harness.engine().provide<GameServices>(s);
        // The service is looked up again at each poll, so a test that provides another one later
        // has that one polled, not the one passed in here.
        harness.engine().addPoller([this] {
            if (auto* current = harness.engine().tryService<GameServices>()) current->poll();
        });
        harness.load();
    }
    // The sign-in is answered by poll, not by the call itself, so the check has to come after it.
    void signIn() {
        services->signIn({});
        services->poll();
        ASSERT_TRUE(services->isSignedIn());
    }
    // Another player's score, stored in the same file.
    void otherPlayer(const std::string& id, long long score) {
        // The first poll lets the sign-in finish before the score is reported, and the second lets
        // the report finish before this temporary service is destroyed.
        LocalGameServices other(file, harness.log(), {id, id, true});
        other.signIn({});
        other.poll();
        other.reportScore(board, score, {});
        other.poll();
    }
    void report(long long score) {
        services->reportScore(board, score, {});
        services->poll();
    }
    Scene& scene() { return harness.scene(); }
    // Gives the index of the first line equal to the text, or the number of lines if there is
    // none. A missing line thus counts as later than every real one, which order checks have to
    // allow for.
    std::size_t lineIndex(const std::string& text) {
        const auto& lines = harness.log().lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text == text) return i;
        return lines.size();
    }
};

TEST_F(LeaderboardFixture, SignedOutAnswersAtOnceWithoutRequest) {
    std::vector<float> top, mine;
    LeaderboardInformations::getLeaderboardInformationTop(scene(), board, [&](float v) { top.push_back(v); });
    LeaderboardInformations::getLeaderboardInformationPlayer(scene(), board, [&](float v) { mine.push_back(v); });
    EXPECT_EQ(top, std::vector<float>{-0.01f});
    EXPECT_EQ(mine, std::vector<float>{-0.01f});
    EXPECT_TRUE(harness.log().contains("---INIZIO RICERCA TOP---"));
    EXPECT_TRUE(harness.log().contains("---INIZIO RICERCA PLAYER---"));
    // Both answers came inside the calls and nothing is queued. The steps below show that no
    // second answer follows.
    EXPECT_EQ(services->queued(), 0u);
    auto rows = LeaderboardInformations::getLeaderboardInformation(scene(), board);
    harness.step(1.0f / 60, 3);
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(top.size(), 1u);
}

// The bare harness is given no GameServices, unlike the fixture's own, so the lookup finds nothing
// and the answer is the signed-out one.
TEST_F(LeaderboardFixture, NoServicesCountsAsSignedOut) {
    test::SceneHarness bare;
    bare.load();
    std::optional<float> got;
    LeaderboardInformations::getLeaderboardInformationTop(bare.scene(), board, [&](float v) { got = v; });
    EXPECT_EQ(got, -0.01f);
    LeaderboardInformations::openLeaderboard(bare.scene(), board);  // nothing to sign in to, no crash
}

TEST_F(LeaderboardFixture, TopScoreArrivesLaterInKm) {
    signIn();
    // The signed-in player has only 120, so the expected 2.5 (250 / 100) proves that the best
    // score of all players is returned.
    otherPlayer("ann", 250);
    report(120);
    std::vector<float> got;
    LeaderboardInformations::getLeaderboardInformationTop(scene(), board, [&](float v) { got.push_back(v); });
    EXPECT_TRUE(got.empty());  // never inside the call
    harness.step();
    EXPECT_EQ(got, std::vector<float>{2.5f});
    const std::size_t listen = lineIndex("---IN ASCOLTO---");
    EXPECT_LT(lineIndex("---INIZIO RICERCA TOP---"), listen);
    EXPECT_LT(listen, lineIndex("Top found!"));
    EXPECT_LT(lineIndex("Top found!"), lineIndex("Result:250"));
    // A missing "Result:250" would have the index size() and still pass the check above, so this
    // line proves that it was logged.
    EXPECT_LT(lineIndex("Result:250"), harness.log().lines().size());
    harness.step(1.0f / 60, 3);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(LeaderboardFixture, PlayerCentredGivesOwnScoreAndLogsItsSteps) {
    signIn();
    // With 900 at the top, an answer of 9.0 would mean that the top score was returned instead of
    // the player's own 480.
    otherPlayer("ann", 900);
    report(480);
    std::vector<float> got;
    LeaderboardInformations::getLeaderboardInformationPlayer(scene(), board, [&](float v) { got.push_back(v); });
    harness.step();
    EXPECT_EQ(got, std::vector<float>{4.8f});
    std::size_t at = lineIndex("---INIZIO RICERCA PLAYER---");
    const auto& lines = harness.log().lines();
    // The next six lines are read at fixed offsets. If the first line is missing, at equals the
    // size and the test stops here instead of reading past the end.
    ASSERT_LT(at + 6, lines.size());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the rest of the line is left open.
    EXPECT_EQ(lines[at + 1].text.rfind("---IN ASCOLTO DA [", 0), 0u);
    EXPECT_EQ(lines[at + 2].text, "True");
    EXPECT_EQ(lines[at + 3].text, board);
    EXPECT_EQ(lines[at + 4].text, "local local");
    EXPECT_EQ(lines[at + 5].text, "Best found!");
    EXPECT_EQ(lines[at + 6].text, "Result:480");
}

// Unlike the signed-out case, an empty board gives no -0.01: the callback is not called at all, so
// a caller must not wait for it.
TEST_F(LeaderboardFixture, NoScoreMeansNoAnswer) {
    signIn();
    int calls = 0;
    LeaderboardInformations::getLeaderboardInformationTop(scene(), board, [&](float) { ++calls; });
    LeaderboardInformations::getLeaderboardInformationPlayer(scene(), board, [&](float) { ++calls; });
    harness.step(1.0f / 60, 2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(harness.log().contains("---IN ASCOLTO---"));
    EXPECT_FALSE(harness.log().contains("Top found!"));
    EXPECT_FALSE(harness.log().contains("Best found!"));
}

TEST_F(LeaderboardFixture, AnswerForAGoneOwnerIsDropped) {
    signIn();
    report(300);
    auto& owner = scene().createObject("asker");
    auto& component = owner.addComponent<Component>();
    int calls = 0;
    LeaderboardInformations::getLeaderboardInformationTop(component, board, [&](float) { ++calls; });
    // The owner goes between the request and its answer. The answer is still received and logged,
    // but the callback is not run, since it could refer to things that went with the owner.
    owner.destroyImmediate();
    harness.step();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(harness.log().contains("Top found!"));
}

TEST_F(LeaderboardFixture, RowsFillWhenTheAnswerArrives) {
    signIn();
    otherPlayer("ann", 250);
    otherPlayer("bob", -150);
    report(99);
    // The returned list starts empty and is filled in place later, so the caller has to keep it
    // and read it after a step.
    auto rows = LeaderboardInformations::getLeaderboardInformation(scene(), board);
    EXPECT_TRUE(rows->empty());
    harness.step();
    // Rows run from the highest score down, and the km are cut toward zero: 250 gives 2, 99 gives
    // 0, and -150 gives -1 where rounding down would give -2.
    EXPECT_EQ(*rows, (std::vector<std::string>{"<color=#fff>ann</color> 2", "<color=#fff>local</color> 0",
                                               "<color=#fff>bob</color> -1"}));
}

TEST_F(LeaderboardFixture, LoadThatCannotStartIsLoggedAndIgnored) {
    FailingGameServices failing(":memory:", harness.log());
    // Signed in before it is provided, so that the requests get past the signed-out answer and
    // reach the throwing loadScores.
    failing.signIn({});
    failing.poll();
    harness.engine().provide<GameServices>(failing);
    int calls = 0;
    LeaderboardInformations::getLeaderboardInformationTop(scene(), board, [&](float) { ++calls; });
    auto rows = LeaderboardInformations::getLeaderboardInformation(scene(), board);
    harness.step();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(rows->empty());
    EXPECT_TRUE(harness.log().contains("Leaderboard: no connection"));
}

TEST_F(LeaderboardFixture, OnePressSignsInAndThenOpensTheScreen) {
    LeaderboardInformations::openLeaderboard(scene(), board);
    EXPECT_EQ(services->requestedScreen(), "");  // the sign-in answers on the next frame
    harness.step();
    EXPECT_TRUE(services->isSignedIn());
    EXPECT_TRUE(harness.log().contains("Authentication:True"));
    EXPECT_EQ(services->requestedScreen(), "leaderboard");
    // Cleared so that the next check cannot pass on the screen requested by the first press.
    services->clearRequestedScreen();
    LeaderboardInformations::openLeaderboard(scene(), board);  // signed in: at once
    EXPECT_EQ(services->requestedScreen(), "leaderboard");
}

TEST_F(LeaderboardFixture, ASignInThatEndsInAnotherSceneOpensNothingThere) {
    LeaderboardInformations::openLeaderboard(scene(), board);
    // The new scene replaces the one handed to openLeaderboard. The sign-in still completes, but
    // the screen that was to follow it is dropped.
    harness.load();  // the player went on before the answer
    harness.step();
    EXPECT_TRUE(services->isSignedIn());
    EXPECT_EQ(services->requestedScreen(), "");
}

TEST_F(LeaderboardFixture, FailedSignInIsOnlyLogged) {
    services->setSignInSucceeds(false);
    LeaderboardInformations::openLeaderboard(scene(), board);
    harness.step();
    EXPECT_FALSE(services->isSignedIn());
    EXPECT_TRUE(harness.log().contains("Authentication:False"));
    EXPECT_EQ(services->requestedScreen(), "");
}

// Only leaderboard_up is in the settings. A missing id falls back to its own field name, and so
// does one read with null settings.
TEST(GPGSIdsTest, ReadFromSettingsWithNamesAsFallback) {
    Settings settings(nlohmann::json::parse(R"({"gpgs": {"leaderboard_up": "CgkI-up"}})"));
    GPGSIds ids = GPGSIds::fromSettings(&settings);
    EXPECT_EQ(ids.leaderboard_up, "CgkI-up");
    EXPECT_EQ(ids.achievement_some_keys_for_some_chests, "achievement_some_keys_for_some_chests");
    EXPECT_EQ(GPGSIds::fromSettings(nullptr).event_reach_15km, "event_reach_15km");
}

}  // namespace
}  // namespace gloom

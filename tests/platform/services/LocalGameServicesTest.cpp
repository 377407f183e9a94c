/*
 * Exercises LocalGameServices: signing in, reporting and loading scores, achievement progress,
 * requested screens and recovery from a damaged file. Calls that take a callback queue their
 * answer and poll() delivers it, so the fixture's helpers pair each call with one poll and hand
 * back the result. Signing in has to come first, since reports and loads are otherwise answered
 * with false or an invalid list. Tests of stored data open several instances one after another on
 * the fixture's database file, which is how scores of different players meet on one board.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/services/LocalGameServices.h"
#include "platform/services/Log.h"
#include "platform/services/TempFolder.h"

namespace gloom {
namespace {

const std::string kBoard = "leaderboard_up";

class LocalGameServicesTest : public ::testing::Test {
protected:
    // Replaces only the identity and leaves the other options at their defaults. Instances made
    // without these options play as "local" with the name "You", as the expected entries below
    // show.
    static LocalGameServices::Options player(const std::string& id, const std::string& name) {
        LocalGameServices::Options o;
        o.playerId = id;
        o.playerName = name;
        return o;
    }
    // The state changes in poll() and not in signIn(), so without the poll the following calls
    // would still be treated as signed out. A null callback is allowed.
    static void signIn(LocalGameServices& services) {
        services.signIn(nullptr);
        services.poll();
    }
    // The callback writes to a local by reference, which works because poll() runs it before this
    // method returns.
    static ScoreList load(LocalGameServices& services, LeaderboardStart start, int rows) {
        ScoreList result;
        services.loadScores(kBoard, start, rows, [&](const ScoreList& list) { result = list; });
        services.poll();
        return result;
    }
    // Starts as false, so a report that is never answered counts as refused.
    static bool report(LocalGameServices& services, long long score) {
        bool ok = false;
        services.reportScore(kBoard, score, [&](bool done) { ok = done; });
        services.poll();
        return ok;
    }
    // Another player's best on the same device file (the local client knows only its own player).
    void reportAs(const std::string& id, long long score) {
        LocalGameServices other(file, log, player(id, "Player " + id));
        signIn(other);
        // The score reaches later instances through the file, and this one is destroyed at the end
        // of the method. The assertion leaves only this helper when it fails, not the test that
        // called it.
        ASSERT_TRUE(report(other, score));
    }

    // Must stay above file, whose initializer uses it: members are initialized in the order of
    // their declaration.
    test::TempFolder folder;
    std::string file = folder.file("services.db");
    Log log;
};

TEST_F(LocalGameServicesTest, SignedOutEveryCallAnswersEmptyOrFalseAndNothingFails) {
    LocalGameServices services(file, log);
    EXPECT_FALSE(services.isSignedIn());
    // Optionals keep "not answered yet" apart from "answered with false", which a plain bool could
    // not show.
    std::optional<ScoreList> scores;
    std::optional<bool> reported, progressed;
    services.loadScores(kBoard, LeaderboardStart::TopScores, 1, [&](const ScoreList& l) { scores = l; });
    services.reportScore(kBoard, 250, [&](bool ok) { reported = ok; });
    services.reportProgress("achievement_a_chest_of_50_coins", 100, [&](bool ok) { progressed = ok; });
    services.reportProgress("achievement_a_chest_of_50_coins", 100, nullptr);  // fire and forget
    services.showLeaderboardUI();
    services.showAchievementsUI();
    EXPECT_FALSE(scores || reported || progressed);  // nothing answers inside the call
    services.poll();
    ASSERT_TRUE(scores && reported && progressed);
    EXPECT_FALSE(scores->valid);
    // Even an invalid list names the board that was asked for, so a caller can match the answer to
    // its request.
    EXPECT_EQ(scores->leaderboardId, kBoard);
    EXPECT_TRUE(scores->scores.empty());
    EXPECT_FALSE(scores->playerScore);
    EXPECT_FALSE(*reported);
    EXPECT_FALSE(*progressed);
    // The two show calls above leave no trace while signed out, and the refused reports store
    // nothing.
    EXPECT_EQ(services.requestedScreen(), "");
    EXPECT_TRUE(services.scoresSnapshot().empty());
    EXPECT_TRUE(services.achievementsSnapshot().empty());
}

TEST_F(LocalGameServicesTest, SignInAnswersInPollAndCanBeMadeToFail) {
    for (const bool succeeds : {true, false}) {
        LocalGameServices services("", log);
        services.setSignInSucceeds(succeeds);
        std::optional<bool> answer;
        services.signIn([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer);
        EXPECT_FALSE(services.isSignedIn());
        services.poll();
        // An empty optional equals neither true nor false, so this also fails when poll() gives no
        // answer.
        EXPECT_EQ(answer, succeeds);
        EXPECT_EQ(services.isSignedIn(), succeeds);
    }
    LocalGameServices services("", log);
    signIn(services);
    services.signOut();
    EXPECT_FALSE(services.isSignedIn());
}

TEST_F(LocalGameServicesTest, BestScoreIsKeptAndSurvivesReopening) {
    {
        LocalGameServices services(file, log);
        signIn(services);
        EXPECT_TRUE(report(services, 250));
        EXPECT_TRUE(report(services, 100));  // lower: accepted, changes nothing
        const ScoreList top = load(services, LeaderboardStart::TopScores, 1);
        ASSERT_TRUE(top.valid);
        ASSERT_EQ(top.scores.size(), 1u);
        EXPECT_EQ(top.scores[0], (ScoreEntry{1, "local", "You", 250, true}));
        EXPECT_EQ(top.playerScore, top.scores[0]);
    }
    // The first instance is gone at the end of its block, so what this one knows was read from the
    // file. The snapshot is taken before signing in: stored scores can be read without it.
    LocalGameServices services(file, log);
    EXPECT_FALSE(services.inMemory());
    EXPECT_EQ(services.scoresSnapshot(), (std::vector<StoredScore>{{kBoard, "local", "You", 250}}));
    signIn(services);
    // Above 4294967295, the largest unsigned 32-bit value, so a score cut to 32 bits on its way
    // through the store would come back changed.
    EXPECT_TRUE(report(services, 9000000000LL));  // 64-bit scores
    EXPECT_EQ(load(services, LeaderboardStart::PlayerCentered, 1).playerScore->score, 9000000000LL);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LocalGameServicesTest, TopAndPlayerCentredListsRankEqualScoresTogether) {
    reportAs("p1", 500);
    reportAs("p2", 400);
    reportAs("p3", 400);
    reportAs("p4", 200);
    reportAs("p5", 100);
    LocalGameServices services(file, log);
    signIn(services);
    // A rank is one more than the number of higher scores: 500 is 1st, both 400s are 2nd, 300 is
    // 4th because three scores beat it, then 200 is 5th and 100 is 6th.
    report(services, 300);  // the local player is 4th of 6

    // Flattens a list to text such as "p1:1 p2:2 ", with a space after each entry, so order,
    // players and ranks are checked in one comparison.
    auto ids = [](const ScoreList& list) {
        std::string s;
        for (const ScoreEntry& e : list.scores) s += e.playerId + ":" + std::to_string(e.rank) + " ";
        return s;
    };
    struct Case {
        LeaderboardStart start;
        int rows;
        std::string expected;
    };
    // A centred list puts the player in the middle: 3 rows take one neighbour on each side, 5 rows
    // take two. Asking for more rows than there are scores gives all six, and 0 rows gives a list
    // that is valid but empty. Equal scores keep p2 before p3.
    const std::vector<Case> cases = {
        {LeaderboardStart::TopScores, 1, "p1:1 "},
        {LeaderboardStart::TopScores, 3, "p1:1 p2:2 p3:2 "},
        {LeaderboardStart::TopScores, 1000, "p1:1 p2:2 p3:2 local:4 p4:5 p5:6 "},
        {LeaderboardStart::TopScores, 0, ""},
        {LeaderboardStart::PlayerCentered, 1, "local:4 "},
        {LeaderboardStart::PlayerCentered, 3, "p3:2 local:4 p4:5 "},
        {LeaderboardStart::PlayerCentered, 5, "p2:2 p3:2 local:4 p4:5 p5:6 "},
        {LeaderboardStart::PlayerCentered, 10, "p1:1 p2:2 p3:2 local:4 p4:5 p5:6 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const ScoreList list = load(services, c.start, c.rows);
        EXPECT_TRUE(list.valid);
        EXPECT_EQ(ids(list), c.expected);
        // The player's own entry comes with every list, even when the rows leave it out, as with
        // the single top row.
        ASSERT_TRUE(list.playerScore);
        EXPECT_EQ(list.playerScore->rank, 4);
        EXPECT_EQ(list.playerScore->score, 300);
    }
    // A player without a score: player-centred gives the top rows and no own entry.
    LocalGameServices newcomer(file, log, player("p9", "New"));
    signIn(newcomer);
    const ScoreList list = load(newcomer, LeaderboardStart::PlayerCentered, 2);
    EXPECT_EQ(ids(list), "p1:1 p2:2 ");
    EXPECT_FALSE(list.playerScore);
}

TEST_F(LocalGameServicesTest, AchievementProgressKeepsItsHighestValueAndUnlocksAt100) {
    LocalGameServices services(file, log);
    signIn(services);
    struct Case {
        std::string id;
        double progress;
        bool answer;
    };
    // Progress runs from 0 to 100, so 3.0 / 7 is less than one percent and stays locked.
    // Not-a-number is refused, and the 100 stored just before it must survive.
    const std::vector<Case> reports = {
        {"achievement_a_container_of_350_coins", 1.0 / 7, true},
        {"achievement_a_container_of_350_coins", 3.0 / 7, true},
        {"achievement_a_container_of_350_coins", 1.0 / 7, true},  // lower: changes nothing
        {"achievement_a_chest_of_50_coins", 100, true},
        {"achievement_some_keys_for_some_chests", 250, true},  // above 100: counted as 100
        {"achievement_some_keys_for_some_chests", std::nan(""), false},
        {"achievement_collect_50_explosions", -5, true},  // below 0: counted as 0
    };
    for (const Case& r : reports) {
        std::optional<bool> answer;
        services.reportProgress(r.id, r.progress, [&](bool ok) { answer = ok; });
        services.poll();
        EXPECT_EQ(answer, r.answer) << r.id;
    }
    // Sorted by id and not by the order of the reports. The value 3.0 / 7 is compared exactly, so
    // progress has to be kept as a double without rounding.
    const std::vector<AchievementState> expected = {
        {"achievement_a_chest_of_50_coins", 100, true},
        {"achievement_a_container_of_350_coins", 3.0 / 7, false},
        {"achievement_collect_50_explosions", 0, false},
        {"achievement_some_keys_for_some_chests", 100, true},
    };
    EXPECT_EQ(services.achievementsSnapshot(), expected);
}

TEST_F(LocalGameServicesTest, ScreensAreRecordedForTheGameWhenSignedIn) {
    LocalGameServices services("", log);
    services.showAchievementsUI();
    EXPECT_EQ(services.requestedScreen(), "");
    EXPECT_TRUE(log.contains("GameServices: not signed in; the achievements screen is not shown"));
    signIn(services);
    services.showLeaderboardUI();
    EXPECT_EQ(services.requestedScreen(), "leaderboard");
    // A later request replaces the earlier one; the screens do not queue up.
    services.showAchievementsUI();
    EXPECT_EQ(services.requestedScreen(), "achievements");
    services.clearRequestedScreen();
    EXPECT_EQ(services.requestedScreen(), "");
}

TEST_F(LocalGameServicesTest, AnswersAskedForInsideACallbackComeInTheNextPoll) {
    LocalGameServices services("", log);
    signIn(services);
    int answers = 0;
    services.reportScore(kBoard, 10, [&](bool) {
        ++answers;
        // Queued while poll() is delivering answers. If that poll() also ran what its callbacks
        // add, answers would already be 2 after the first call, and a callback that keeps asking
        // again could hold a frame forever.
        services.reportScore(kBoard, 20, [&](bool) { ++answers; });
    });
    services.poll();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(services.queued(), 1u);
    services.poll();
    EXPECT_EQ(answers, 2);
}

TEST_F(LocalGameServicesTest, DamagedFileIsMovedAsideLikeTheProfile) {
    // Fills the file with 3000 equal bytes, which is no valid database. The stream is a temporary
    // and closes at the end of this statement, so the bytes are on disk before the services open
    // the file.
    std::ofstream(file, std::ios::binary) << std::string(3000, '\x7f');
    LocalGameServices services(file, log);
    EXPECT_FALSE(services.inMemory());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("Game services database at " + file + " is damaged"), std::string::npos);
    // The unreadable file is kept under a new name and not deleted. A fresh one takes its place,
    // so the services do not fall back to memory and accept scores again.
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged-1"));
    signIn(services);
    EXPECT_TRUE(report(services, 5));
}

}  // namespace
}  // namespace gloom

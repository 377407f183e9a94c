// The stores' shared behaviour, run on SQLite and on PostgreSQL alike.

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "server/store/FreshStore.h"

namespace gloom::test {
namespace {

using server::BoardView;
using server::Player;
using server::ScoreRow;

// The board most of these tests report to; BoardsAreSeparate adds a second one and asks for one
// that was never used.
constexpr const char* kBoard = "leaderboard_up";

// GoogleTest builds a new fixture for each test and each StoreKind, so the kind is the only thing
// that differs between the two runs of a test body.
class StoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    StoreTest() : store_(GetParam()) {}
    // A fatal assertion here makes GoogleTest skip the test body, so the bodies may use store_->
    // without checking it.
    void SetUp() override { ASSERT_TRUE(store_); }

    // The token hash follows from the name, so a test can write "hash-of-Ann" to find Ann again
    // without keeping it. Names must therefore differ within one test.
    Player player(const std::string& name) { return store_->createPlayer(name, "hash-of-" + name); }

    // The rows as "rank name score" lines, which read well in a failure.
    static std::vector<std::string> lines(const std::vector<ScoreRow>& rows) {
        // The player id is left out of the text; tests that care about it compare whole ScoreRow
        // values instead.
        std::vector<std::string> out;
        for (const ScoreRow& r : rows) out.push_back(std::to_string(r.rank) + " " + r.name + " " + std::to_string(r.score));
        return out;
    }

    // Two things are reached through this member: the arrow calls the store itself, the dot calls
    // the wrapper, as in store_.reopen().
    FreshStore store_;
};

TEST_P(StoreTest, PlayersAreFoundByTheirTokenHashOnly) {
    const Player ann = player("Ann");
    const Player bob = player("Bob");
    EXPECT_NE(ann.id, bob.id);
    // Whole Player values are compared, so what createPlayer returned must equal what a later
    // lookup reads back, not just share its id.
    EXPECT_EQ(store_->playerByToken("hash-of-Ann"), ann);
    EXPECT_EQ(store_->playerByToken("hash-of-Bob"), bob);
    EXPECT_EQ(store_->playerByToken("hash-of-Cid"), std::nullopt);
    EXPECT_EQ(store_->playerByToken(""), std::nullopt);
}

TEST_P(StoreTest, TheBestScoreOnlyGrows) {
    const Player ann = player("Ann");
    // Each step is a report and the best that must come back. After 100, the 50 still answers 100;
    // 300 raises it; an equal 300, then 299 and 0 leave it alone; 301 raises it by one.
    const struct {
        std::int64_t report, best;
    } steps[] = {{100, 100}, {50, 100}, {300, 300}, {300, 300}, {299, 300}, {0, 300}, {301, 301}};
    for (const auto& step : steps) {
        EXPECT_EQ(store_->reportScore(ann, kBoard, step.report).best, step.best) << "after reporting " << step.report;
    }
    // Seven reports leave a single row for Ann, holding the last best.
    EXPECT_EQ(store_->top(kBoard, 10, std::nullopt).rows, (std::vector<ScoreRow>{{1, ann.id, "Ann", 301}}));
}

TEST_P(StoreTest, EqualScoresShareARankAndKeepTheOrderTheyWereReached) {
    const Player ann = player("Ann"), bob = player("Bob"), cid = player("Cid"), dee = player("Dee");
    // A rank is one more than the number of players with a strictly higher score. Cid's 300 has
    // only Bob's 500 above it, so Cid shares rank 2 with Ann; Dee's 100 has three above it and
    // gets 4, so rank 3 stays empty.
    EXPECT_EQ(store_->reportScore(ann, kBoard, 300).rank, 1);
    EXPECT_EQ(store_->reportScore(bob, kBoard, 500).rank, 1);
    EXPECT_EQ(store_->reportScore(cid, kBoard, 300).rank, 2);
    EXPECT_EQ(store_->reportScore(dee, kBoard, 100).rank, 4);
    // Ann's lower report does not move her behind Cid.
    EXPECT_EQ(store_->reportScore(ann, kBoard, 200).rank, 2);
    EXPECT_EQ(lines(store_->top(kBoard, 10, std::nullopt).rows),
              (std::vector<std::string>{"1 Bob 500", "2 Ann 300", "2 Cid 300", "4 Dee 100"}));
    // The limit counts rows, not ranks: with 2, the tie at rank 2 is cut after Ann, who reached
    // 300 first.
    EXPECT_EQ(lines(store_->top(kBoard, 2, std::nullopt).rows), (std::vector<std::string>{"1 Bob 500", "2 Ann 300"}));
}

TEST_P(StoreTest, BoardsAreSeparate) {
    const Player ann = player("Ann");
    store_->reportScore(ann, kBoard, 300);
    // The 20 is lower than Ann's 300 on the other board, so it would be lost if a best were kept
    // per player instead of per player and board.
    store_->reportScore(ann, "other_board", 20);
    EXPECT_EQ(lines(store_->top("other_board", 10, std::nullopt).rows), (std::vector<std::string>{"1 Ann 20"}));
    // A board nobody has reported to gives an empty list, not an error.
    EXPECT_TRUE(store_->top("no_board", 10, std::nullopt).rows.empty());
}

TEST_P(StoreTest, TheTopNamesTheViewersOwnRow) {
    const Player ann = player("Ann"), bob = player("Bob"), cid = player("Cid");
    store_->reportScore(ann, kBoard, 100);
    store_->reportScore(bob, kBoard, 200);
    // The limit of 1 leaves Ann out of the rows, yet her own row still comes back with her true
    // rank, 2.
    const BoardView view = store_->top(kBoard, 1, ann.id);
    EXPECT_EQ(lines(view.rows), (std::vector<std::string>{"1 Bob 200"}));
    EXPECT_EQ(view.viewer, (ScoreRow{2, ann.id, "Ann", 100}));
    // Cid exists as a player but has no score, so there is no viewer row.
    EXPECT_EQ(store_->top(kBoard, 1, cid.id).viewer, std::nullopt);
}

TEST_P(StoreTest, TheWindowAroundAPlayerKeepsThePlayerInTheMiddleAndStaysOnTheBoard) {
    // Ten players, P1 best with 1000 down to P10 with 100.
    std::vector<Player> players;
    // The scores are all different, so the number in the name is also the rank, and the player of
    // rank r sits at players[r - 1].
    for (int i = 1; i <= 10; ++i) {
        players.push_back(player("P" + std::to_string(i)));
        store_->reportScore(players.back(), kBoard, 1100 - 100 * i);
    }
    // The window starts span / 2 ranks above the player and is then pushed back onto the board
    // without shrinking. Rank 5 with span 4 starts at 5 - 2 = 3 and ends at 6; rank 10 with span 3
    // would be 9 to 11 and becomes 8 to 10. Only a span larger than the board, such as 50, gives
    // fewer rows than asked for.
    const struct {
        int rank, span;
        int first, last;  // the ranks shown
    } cases[] = {
        {5, 3, 4, 6},  {5, 4, 3, 6},  {1, 3, 1, 3},  {2, 3, 1, 3},  {10, 3, 8, 10},
        {9, 4, 7, 10}, {5, 1, 5, 5},  {5, 10, 1, 10}, {5, 50, 1, 10},
    };
    for (const auto& c : cases) {
        const BoardView view = store_->around(kBoard, players[static_cast<std::size_t>(c.rank - 1)].id, c.span);
        // The ranks are compared as a whole list, so a missing row, an extra one or a wrong order
        // fails the case.
        std::vector<std::int64_t> ranks;
        for (const ScoreRow& r : view.rows) ranks.push_back(r.rank);
        std::vector<std::int64_t> expected;
        for (int r = c.first; r <= c.last; ++r) expected.push_back(r);
        EXPECT_EQ(ranks, expected) << "rank " << c.rank << ", span " << c.span;
        // Fatal, because the next line reads through the optional.
        ASSERT_TRUE(view.viewer.has_value());
        EXPECT_EQ(view.viewer->rank, c.rank);
    }
}

TEST_P(StoreTest, AroundAPlayerWithoutAScoreShowsTheTop) {
    const Player ann = player("Ann"), bob = player("Bob"), newcomer = player("New");
    store_->reportScore(ann, kBoard, 100);
    store_->reportScore(bob, kBoard, 200);
    // With no row to centre on, the window begins at rank 1. The span of 5 exceeds the two rows
    // there are, so both are shown, and the viewer stays empty.
    const BoardView view = store_->around(kBoard, newcomer.id, 5);
    EXPECT_EQ(lines(view.rows), (std::vector<std::string>{"1 Bob 200", "2 Ann 100"}));
    EXPECT_EQ(view.viewer, std::nullopt);
}

TEST_P(StoreTest, ARenameShowsInTheRows) {
    const Player ann = player("Ann");
    store_->reportScore(ann, kBoard, 100);
    // The rename comes after the report, so the rows have to show the player's current name rather
    // than the one held when the score came in.
    store_->renamePlayer(ann.id, "Annie");
    EXPECT_EQ(lines(store_->top(kBoard, 10, std::nullopt).rows), (std::vector<std::string>{"1 Annie 100"}));
    EXPECT_EQ(store_->playerByToken("hash-of-Ann")->name, "Annie");
}

TEST_P(StoreTest, AchievementProgressOnlyGrowsAndBelongsToItsPlayer) {
    const Player ann = player("Ann"), bob = player("Bob");
    // Each call answers with the highest progress so far: 25.5 after 40 still gives 40. Bob's 10
    // on the same achievement is not lifted by Ann's 100.
    EXPECT_DOUBLE_EQ(store_->reportProgress(ann.id, "coins_50", 40), 40);
    EXPECT_DOUBLE_EQ(store_->reportProgress(ann.id, "coins_50", 25.5), 40);
    EXPECT_DOUBLE_EQ(store_->reportProgress(ann.id, "coins_50", 100), 100);
    EXPECT_DOUBLE_EQ(store_->reportProgress(ann.id, "keys", 12.25), 12.25);
    EXPECT_DOUBLE_EQ(store_->reportProgress(bob.id, "coins_50", 10), 10);
    // The comparison depends on order: coins_50 before keys, which is both the order of first
    // report and the order by name.
    EXPECT_EQ(store_->achievements(ann.id),
              (std::vector<server::AchievementProgress>{{"coins_50", 100}, {"keys", 12.25}}));
    EXPECT_EQ(store_->achievements(bob.id), (std::vector<server::AchievementProgress>{{"coins_50", 10}}));
}

TEST_P(StoreTest, RatingsAreKeptInOrderWithTheirTextUnchanged) {
    // The texts hold what careless storing would change: nothing at all, separators, a line break,
    // markup, both kinds of quotes and letters outside ASCII. The first field rises from one
    // rating to the next, so the order of adding and the order by that field agree.
    const std::vector<server::Rating> ratings{{1700000000, 5, ""}, {1700000100, 1, "a & b = c # d\nnext line"},
                                              {1700000200, 3, "<b>bold</b> 'quoted' \"double\" ünïcödé"}};
    for (const auto& r : ratings) store_->addRating(r);
    EXPECT_EQ(store_->ratings(), ratings);
}

TEST_P(StoreTest, EverythingIsThereAfterAReopen) {
    const Player ann = player("Ann"), bob = player("Bob"), cid = player("Cid");
    store_->reportScore(ann, kBoard, 300);
    store_->reportScore(bob, kBoard, 300);
    store_->reportScore(cid, kBoard, 900);
    store_->reportProgress(ann.id, "keys", 60);
    store_->renamePlayer(cid.id, "Cidney");
    store_->addRating({1700000000, 4, "fun"});

    // What follows must be answered from what the store had written down. The Player values above
    // are the test's own copies and stay usable.
    store_.reopen();
    EXPECT_EQ(store_->playerByToken("hash-of-Bob"), bob);
    // Ann and Bob are tied at 300, so their order has to be stored too, along with Cid's new name.
    EXPECT_EQ(lines(store_->top(kBoard, 10, std::nullopt).rows),
              (std::vector<std::string>{"1 Cidney 900", "2 Ann 300", "2 Bob 300"}));
    EXPECT_EQ(store_->achievements(ann.id), (std::vector<server::AchievementProgress>{{"keys", 60}}));
    EXPECT_EQ(store_->ratings().size(), 1u);
    // Ties keep their order for scores reached after the reopen too.
    const Player dee = player("Dee");
    // Only the 900 is above Dee, hence rank 2. She must still come last in the tie, so whatever
    // orders equal scores has to carry on from the stored rows instead of starting over.
    EXPECT_EQ(store_->reportScore(dee, kBoard, 300).rank, 2);
    EXPECT_EQ(lines(store_->top(kBoard, 10, std::nullopt).rows).back(), "2 Dee 300");
}

TEST_P(StoreTest, ConcurrentReportsKeepEachPlayersHighest) {
    std::vector<Player> players;
    for (int i = 0; i < 4; ++i) players.push_back(player("P" + std::to_string(i)));
    constexpr int kThreads = 8;
    constexpr int kReports = 40;
    // One row per thread and one column per player. Each thread writes only its own row, so no
    // lock is needed; -1 means no report yet and lies below any score drawn here (0 to 99999).
    std::vector<std::vector<std::int64_t>> highest(kThreads, std::vector<std::int64_t>(players.size(), -1));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes t; everything else is
        // shared by reference and outlives the joins below.
        threads.emplace_back([&, t] {
            // The seeds are fixed at 1 to 8, so the reports are the same on each run and only
            // their interleaving varies.
            std::mt19937 random(static_cast<unsigned>(t + 1));
            for (int i = 0; i < kReports; ++i) {
                const std::size_t who = random() % players.size();
                const std::int64_t score = random() % 100000;
                // If a report read the old best and then wrote over a higher one from another
                // thread, the final row would fall short of the expected maximum.
                store_->reportScore(players[who], kBoard, score);
                highest[static_cast<std::size_t>(t)][who] = std::max(highest[static_cast<std::size_t>(t)][who], score);
            }
        });
    }
    // The joins come before highest is read, so the main thread sees all the values written.
    for (auto& thread : threads) thread.join();
    for (std::size_t who = 0; who < players.size(); ++who) {
        std::int64_t expected = -1;
        for (const auto& h : highest) expected = std::max(expected, h[who]);
        const auto row = store_->top(kBoard, 10, players[who].id).viewer;
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->score, expected) << players[who].name;
    }
}

TEST_P(StoreTest, AReportWaitsWithItsReplayUntilItIsSettled) {
    const Player ann = player("Ann");
    const server::AddedReport added = store_->addReport(ann, kBoard, 420, "run-1", "replay-1");
    // The answer tells whether the run was new and carries the stored report, whose id is the key
    // to the replay.
    EXPECT_TRUE(added.added);
    EXPECT_EQ(added.report.player, ann.id);
    EXPECT_EQ(added.report.playerName, "Ann");
    EXPECT_EQ(added.report.score, 420);
    EXPECT_EQ(added.report.status, server::ReportStatus::Pending);
    EXPECT_EQ(store_->pendingReplay(added.report.id), "replay-1");
    EXPECT_EQ(store_->pendingReports(), std::vector<server::ScoreReport>{added.report});
    // Pending is not on the board.
    EXPECT_TRUE(store_->top(kBoard, 10, std::nullopt).rows.empty());
}

TEST_P(StoreTest, ARunIsKeptOnceWhoeverSendsIt) {
    const Player ann = player("Ann");
    const Player bob = player("Bob");
    const server::ScoreReport first = store_->addReport(ann, kBoard, 420, "run-1", "replay-1").report;
    // Sending the same run again is not an error: added is false and the first report comes back
    // unchanged.
    const server::AddedReport again = store_->addReport(ann, kBoard, 420, "run-1", "replay-1");
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.report, first);
    // Both the sender and the score differ here, yet Ann's report is the one returned, so neither
    // is part of what makes a run the same.
    const server::AddedReport copied = store_->addReport(bob, kBoard, 999, "run-1", "replay-1");
    EXPECT_FALSE(copied.added);
    EXPECT_EQ(copied.report.player, ann.id);
    EXPECT_EQ(store_->pendingReports().size(), 1u);
}

TEST_P(StoreTest, AVerifiedReportCountsAsAScoreAndARefusedOneLetsItsReplayGo) {
    const Player ann = player("Ann");
    const Player bob = player("Bob");
    // An earlier best of 100 is in place, which the 420 has to replace and the 50 must not.
    store_->reportScore(ann, kBoard, 100);
    const server::ScoreReport good = store_->addReport(ann, kBoard, 420, "run-1", "replay-1").report;
    const server::ScoreReport forged = store_->addReport(bob, kBoard, 900, "run-2", "replay-2").report;
    const server::ScoreReport lower = store_->addReport(ann, kBoard, 50, "run-3", "replay-3").report;
    // The reports already taken hold the name Ann. Settling one must not write that name back, as
    // the board is expected to show Annie.
    store_->renamePlayer(ann.id, "Annie");
    // A verified score follows the same rule as reportScore: 420 replaces 100, and the later 50
    // leaves 420 standing.
    store_->settleReport(good, true, "");
    store_->settleReport(forged, false, "its run reaches 310, not 900");
    store_->settleReport(lower, true, "");
    // Settled once: a second verdict changes nothing.
    store_->settleReport(forged, true, "");
    // Bob has no row: his 900 was refused, and the second verdict did not bring it in.
    EXPECT_EQ(lines(store_->top(kBoard, 10, std::nullopt).rows), (std::vector<std::string>{"1 Annie 420"}));
    EXPECT_TRUE(store_->pendingReports().empty());
    EXPECT_EQ(store_->pendingReplay(forged.id), std::nullopt);
    // The replay goes with either verdict, not just with a refusal.
    EXPECT_EQ(store_->pendingReplay(good.id), std::nullopt);
    const std::vector<server::ScoreReport> bobs = store_->playerReports(bob.id, 10);
    ASSERT_EQ(bobs.size(), 1u);
    EXPECT_EQ(bobs[0].status, server::ReportStatus::Refused);
    EXPECT_EQ(bobs[0].reason, "its run reaches 310, not 900");
    const std::vector<server::ScoreReport> anns = store_->playerReports(ann.id, 1);
    ASSERT_EQ(anns.size(), 1u);  // the newest only
    // The status records the verdict on the run, so this report is Verified although its 50 did
    // not change Ann's best.
    EXPECT_EQ(anns[0].id, lower.id);
    EXPECT_EQ(anns[0].status, server::ReportStatus::Verified);
}

TEST_P(StoreTest, PendingReportsAreThereAfterAReopen) {
    const Player ann = player("Ann");
    const server::ScoreReport waiting = store_->addReport(ann, kBoard, 420, "run-1", "replay-1").report;
    const server::ScoreReport settled = store_->addReport(ann, kBoard, 10, "run-2", "replay-2").report;
    store_->settleReport(settled, false, "no");
    store_.reopen();
    // The refused report must not turn up as pending again.
    EXPECT_EQ(store_->pendingReports(), std::vector<server::ScoreReport>{waiting});
    EXPECT_EQ(store_->pendingReplay(waiting.id), "replay-1");
    // A report taken before the reopen can still be settled after it, and its score then reaches
    // the board.
    store_->settleReport(waiting, true, "");
    EXPECT_EQ(lines(store_->top(kBoard, 10, std::nullopt).rows), (std::vector<std::string>{"1 Ann 420"}));
}

TEST_P(StoreTest, AnswersItIsHealthy) { EXPECT_TRUE(store_->healthy()); }

// Each TEST_P above runs once per kind listed here; storeName makes the part of the test name that
// tells the runs apart.
INSTANTIATE_TEST_SUITE_P(BothStores, StoreTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

}  // namespace
}  // namespace gloom::test

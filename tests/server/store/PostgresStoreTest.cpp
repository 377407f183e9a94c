// Several server processes on one PostgreSQL database, played by several stores on it.

#include "server/store/PostgresStore.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "server/store/FreshStore.h"

namespace gloom::test {
namespace {

using server::Player;
using server::PostgresStore;

constexpr const char* kBoard = "leaderboard_up";

TEST(PostgresStoreTest, ReportsThroughTwoProcessesKeepEachPlayersHighest) {
    FreshStore first(StoreKind::Postgres);
    ASSERT_TRUE(first);
    // The second store shares the database but is a separate object, so what it knows of the first
    // one's writes has to come through the database.
    std::unique_ptr<server::Store> second = first.another();
    std::vector<Player> players;
    for (int i = 0; i < 3; ++i) players.push_back(first->createPlayer("P" + std::to_string(i), "h" + std::to_string(i)));

    constexpr int kThreads = 8;
    // One row per thread, so the threads note their own highest scores without a lock. The -1 lies
    // below any score that can be drawn and marks a player the thread never reported for.
    std::vector<std::vector<std::int64_t>> highest(kThreads, std::vector<std::int64_t>(players.size(), -1));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Even threads report through the first store and odd ones through the second, so both
        // write scores for the same three players at the same time.
        server::Store& through = t % 2 == 0 ? first.store() : *second;
        threads.emplace_back([&, t] {
            // The seeds run from 11 to 18: the threads draw different scores, but the same ones on
            // every run.
            std::mt19937 random(static_cast<unsigned>(t + 11));
            for (int i = 0; i < 40; ++i) {
                const std::size_t who = random() % players.size();
                const std::int64_t score = random() % 1000;
                through.reportScore(players[who], kBoard, score);
                auto& mine = highest[static_cast<std::size_t>(t)][who];
                mine = std::max(mine, score);
            }
        });
    }
    // The threads' highest scores are read below without a lock, so all of them must have ended
    // first.
    for (auto& thread : threads) thread.join();

    // Either store may not have read the other's latest scores yet. Syncing both after the last
    // report makes the comparison independent of when their background syncs run.
    static_cast<PostgresStore&>(first.store()).sync();
    static_cast<PostgresStore&>(*second).sync();
    const auto rows = first->top(kBoard, 10, std::nullopt).rows;
    EXPECT_EQ(rows, second->top(kBoard, 10, std::nullopt).rows);
    for (std::size_t who = 0; who < players.size(); ++who) {
        std::int64_t expected = -1;
        for (const auto& h : highest) expected = std::max(expected, h[who]);
        // Only one row is asked for, but the viewer's own row comes with it wherever that player
        // stands, so this works for all three.
        EXPECT_EQ(second->top(kBoard, 1, players[who].id).viewer->score, expected);
    }
}

TEST(PostgresStoreTest, AnotherProcessSeesNewScoresAndNamesAfterItsSync) {
    FreshStore first(StoreKind::Postgres);
    ASSERT_TRUE(first);
    std::unique_ptr<server::Store> second = first.another();
    const Player ann = first->createPlayer("Ann", "ha");
    const Player bob = second->createPlayer("Bob", "hb");
    first->reportScore(ann, kBoard, 100);
    second->reportScore(bob, kBoard, 200);
    // Looked up before the rename on purpose: the second store then holds the old name and has to
    // replace it, not just read a player it has never seen.
    EXPECT_EQ(second->playerByToken("ha")->name, "Ann");  // the second process now knows Ann's token
    first->renamePlayer(ann.id, "Annie");

    // Both directions are needed: the first store has to learn of Bob's score, and the second of
    // Ann's score and her new name.
    static_cast<PostgresStore&>(first.store()).sync();
    static_cast<PostgresStore&>(*second).sync();
    for (server::Store* store : {&first.store(), second.get()}) {
        const auto rows = store->top(kBoard, 10, std::nullopt).rows;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].name, "Bob");
        EXPECT_EQ(rows[1].name, "Annie");
        EXPECT_EQ(rows[1].rank, 2);
        // The name must be new in the lookup by token as well as in the ranking.
        EXPECT_EQ(store->playerByToken("ha")->name, "Annie");
    }
}

TEST(PostgresStoreTest, TheSyncThreadReadsOtherProcessesOnItsOwn) {
    FreshStore first(StoreKind::Postgres);
    ASSERT_TRUE(first);
    std::unique_ptr<server::Store> second = first.another();
    const Player ann = first->createPlayer("Ann", "ha");
    // Nothing here calls sync(), so the score can reach the second store only through its own
    // background reading.
    first->reportScore(ann, kBoard, 100);
    // The stores sync every 20 ms; this waits at most two seconds.
    for (int i = 0; i < 200 && second->top(kBoard, 1, std::nullopt).rows.empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more after the wait, so running out of time shows up as a failure here.
    EXPECT_EQ(second->top(kBoard, 1, std::nullopt).rows.size(), 1u);
}

}  // namespace
}  // namespace gloom::test

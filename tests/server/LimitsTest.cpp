// The limits every request meets: body size, and reports per player and per address.

#include <gtest/gtest.h>

#include "server/ServerUnderTest.h"

namespace gloom::test {
namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";

// Holds no server, unlike a fixture with one fixed setup: every test changes a limit in the
// settings first and then starts its own server with them.
class LimitsTest : public ::testing::TestWithParam<StoreKind> {};

TEST_P(LimitsTest, ABodyOverTheLimitIs413AndStoresNothing) {
    server::ServerSettings settings = testSettings();
    settings.maxBody = 256;
    ServerUnderTest server(GetParam(), settings);
    ASSERT_TRUE(server);
    const std::string token = server.newPlayer("Ann");
    // The padding alone is 300 bytes, past the limit of 256. The body also has an unknown field,
    // but the answer is 413, so size is judged before content.
    const std::string padded = R"({"board": "leaderboard_up", "score": 10, "pad": ")" + std::string(300, 'x') + "\"}";
    const auto res = server.http().Post("/api/v1/scores", ServerUnderTest::bearer(token), padded, kJson);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 413);
    EXPECT_EQ(body(res)["error"], "the body is too large");
    const auto name = server.http().Post("/api/v1/players", json{{"name", std::string(400, 'a')}}.dump(), kJson);
    EXPECT_EQ(name->status, 413);
    EXPECT_TRUE(server.topLines().empty());
    // The same player and score pass once the body is small enough, so only the size was held
    // against the first request.
    EXPECT_EQ(server.reportScore(token, 10)->status, 200);
}

TEST_P(LimitsTest, TooManyReportsFromOnePlayerAre429UntilTheBucketRefills) {
    server::ServerSettings settings = testSettings();
    settings.playerRate = 3;
    ServerUnderTest server(GetParam(), settings);
    ASSERT_TRUE(server);
    const std::string ann = server.newPlayer("Ann");
    const std::string bob = server.newPlayer("Bob");
    // These three reports use up the player's whole allowance, which makes the next one the first
    // to be refused.
    for (int score : {10, 20, 30}) EXPECT_EQ(server.reportScore(ann, score)->status, 200);
    const auto refused = server.reportScore(ann, 99);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    // With three reports a minute, one place frees up every 60 / 3 = 20 seconds.
    EXPECT_EQ(refused->get_header_value("Retry-After"), "20");
    // Achievements draw on the same allowance as scores, so this is refused although it is Ann's
    // first one.
    const auto achievement = server.http().Post("/api/v1/achievements", ServerUnderTest::bearer(ann),
                                                R"({"id": "keys", "progress": 5})", kJson);
    EXPECT_EQ(achievement->status, 429);
    // Another player is not held back, and nothing of the refused reports was stored.
    EXPECT_EQ(server.reportScore(bob, 50)->status, 200);
    // Ann stays at 30: the refused 99 would have put her first.
    EXPECT_EQ(server.topLines(), (std::vector<std::string>{"1 Bob 50", "2 Ann 30"}));
    // Reads are not reports.
    EXPECT_EQ(server.http().Get("/api/v1/players/me", ServerUnderTest::bearer(ann))->status, 200);
}

TEST_P(LimitsTest, TooManyReportsFromOneAddressAre429) {
    server::ServerSettings settings = testSettings();
    // Sign-ups count too. The two new players and the two scores after them make four, so Bob's
    // second score is the fifth request and is refused.
    settings.addressRate = 4;
    ServerUnderTest server(GetParam(), settings);
    ASSERT_TRUE(server);
    const std::string ann = server.newPlayer("Ann");
    const std::string bob = server.newPlayer("Bob");
    EXPECT_EQ(server.reportScore(ann, 10)->status, 200);
    EXPECT_EQ(server.reportScore(bob, 20)->status, 200);
    EXPECT_EQ(server.reportScore(bob, 30)->status, 429);
    EXPECT_EQ(server.http().Post("/api/v1/players", R"({"name": "Cid"})", kJson)->status, 429);
    // The review route shares the address limit, and the empty ratings below show that the refused
    // request stored nothing.
    EXPECT_EQ(server.http().Post("/quillbay/php/common.php?action=review&s=5&i=", "", "")->status, 429);
    EXPECT_EQ(server.topLines(), (std::vector<std::string>{"1 Bob 20", "2 Ann 10"}));
    EXPECT_TRUE(server.store().ratings().empty());
}

// Runs every limit against both stores.
INSTANTIATE_TEST_SUITE_P(BothStores, LimitsTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

}  // namespace
}  // namespace gloom::test

// The JSON API's main paths and every kind of bad input, on both stores.

#include <gtest/gtest.h>

#include "server/ServerUnderTest.h"
#include "server/Tokens.h"

namespace gloom::test {
namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";

// Runs each test once per store kind. GoogleTest builds a new fixture for every test, so server_
// is started afresh, and the exact ranks and row lists below count on its boards being empty at
// that point.
class ApiTest : public ::testing::TestWithParam<StoreKind> {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test talks to a server that
    // did not start.
    void SetUp() override { ASSERT_TRUE(server_); }
    httplib::Client& http() { return server_.http(); }

    ServerUnderTest server_{GetParam()};
};

TEST_P(ApiTest, ANewPlayerGetsAnIdAndALongTokenThatKnowsItsTrimmedName) {
    // In the raw string \t stays a JSON escape, so the tab only exists once the body is parsed.
    // Trimming therefore has to work on the decoded name, not on the request text.
    const auto res = http().Post("/api/v1/players", R"({"name": "  Blobby \t"})", kJson);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 201);
    const json answer = body(res);
    EXPECT_TRUE(answer["id"].is_number_integer());
    EXPECT_EQ(answer["name"], "Blobby");
    const std::string token = answer["token"];
    // 64 lowercase hex digits carry 32 bytes. The token tests further down rely on this exact form
    // when they shorten, lengthen or upper-case it.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);

    const json me = body(http().Get("/api/v1/players/me", ServerUnderTest::bearer(token)));
    EXPECT_EQ(me["id"], answer["id"]);
    EXPECT_EQ(me["name"], "Blobby");
    // Names need not be unique: a second Blobby is accepted and gets a token of its own.
    EXPECT_NE(server_.newPlayer("Blobby"), token);
}

TEST_P(ApiTest, TheStoreKeepsOnlyTheTokensHash) {
    const std::string token = server_.newPlayer("Ann");
    // The store is asked for the plain token and must not find it. Callers have to pass the token
    // through tokenHash first, as the next lookup does.
    EXPECT_EQ(server_.store().playerByToken(token), std::nullopt);
    ASSERT_TRUE(server_.store().playerByToken(server::tokenHash(token)).has_value());
}

TEST_P(ApiTest, BadNamesAreTurnedAwayAndNoPlayerIsMade) {
    // The cases go from the name's content to the body's shape: empty or blank after trimming, 17
    // characters, control characters written as JSON escapes, a raw byte that is not UTF-8, a name
    // of the wrong type, a missing or an extra field, an array instead of an object, JSON cut
    // short, and no body at all.
    const std::string cases[] = {
        R"({"name": ""})",
        R"({"name": "   "})",
        R"({"name": "seventeen chars!!"})",
        R"({"name": "tab\tinside"})",
        R"({"name": "line\nbreak"})",
        R"({"name": "bell\u0007"})",
        "{\"name\": \"bad \xff utf8\"}",
        R"({"name": 5})",
        R"({"name": null})",
        R"({})",
        R"({"name": "Ann", "admin": true})",
        R"(["Ann"])",
        R"({"name": "Ann")",
        "",
    };
    for (const std::string& c : cases) {
        const auto res = http().Post("/api/v1/players", c, kJson);
        ASSERT_TRUE(res) << c;
        EXPECT_EQ(res->status, 400) << c;
        EXPECT_TRUE(body(res).contains("error")) << c;
    }
    // Sixteen characters, as many bytes as they take.
    EXPECT_FALSE(server_.newPlayer("ÄÖÜäöüßéèêëïîôûç").empty());
    // Markup and quotes are ordinary characters in a name and these 13 fit the limit. They are
    // kept as given, so escaping is the job of whatever shows the name.
    EXPECT_FALSE(server_.newPlayer("<b>x</b>'; --").empty());
}

TEST_P(ApiTest, AScoreReportAnswersThePlayersBestAndRank) {
    const std::string ann = server_.newPlayer("Ann");
    const std::string bob = server_.newPlayer("Bob");
    EXPECT_EQ(body(server_.reportScore(ann, 350)), (json{{"board", "leaderboard_up"}, {"best", 350}, {"rank", 1}}));
    EXPECT_EQ(body(server_.reportScore(bob, 500))["rank"], 1);
    // A lower score is still answered with 200's kind of body: best stays at 350, and the rank is
    // now 2 because Bob's 500 came in between.
    EXPECT_EQ(body(server_.reportScore(ann, 120)), (json{{"board", "leaderboard_up"}, {"best", 350}, {"rank", 2}}));
    EXPECT_EQ(server_.topLines(), (std::vector<std::string>{"1 Bob 500", "2 Ann 350"}));
}

TEST_P(ApiTest, BadScoreReportsAre400AndStoreNothing) {
    const std::string token = server_.newPlayer("Ann");
    // 1000001 is one past the highest score taken. 18446744073709551615 is the largest unsigned
    // 64-bit number and would turn into -1 if it were forced into a signed one. 1e3 equals 1000,
    // but JSON parsing yields a floating-point value for it, so it is refused along with 12.5. The
    // rest are wrong types, missing or extra fields, an unknown board and broken JSON.
    const std::string cases[] = {
        R"({"board": "leaderboard_up", "score": -1})",
        R"({"board": "leaderboard_up", "score": 1000001})",
        R"({"board": "leaderboard_up", "score": 18446744073709551615})",
        R"({"board": "leaderboard_up", "score": 12.5})",
        R"({"board": "leaderboard_up", "score": 1e3})",
        R"({"board": "leaderboard_up", "score": "12"})",
        R"({"board": "leaderboard_up", "score": true})",
        R"({"board": "leaderboard_up"})",
        R"({"score": 10})",
        R"({"board": "no_such_board", "score": 10})",
        R"({"board": 7, "score": 10})",
        R"({"board": "leaderboard_up", "score": 10, "player": 1})",
        R"({"board": "leaderboard_up", "score": 10, "id": 2})",
        R"([{"board": "leaderboard_up", "score": 10}])",
        R"({"board": "leaderboard_up", "score": 10)",
        R"(not json)",
        "",
    };
    for (const std::string& c : cases) {
        const auto res = http().Post("/api/v1/scores", ServerUnderTest::bearer(token), c, kJson);
        ASSERT_TRUE(res) << c;
        EXPECT_EQ(res->status, 400) << c;
    }
    // One check after the loop is enough, since a row left by any of the cases would still be on
    // the board.
    EXPECT_TRUE(server_.topLines().empty());
    // The highest score a run can reach is still taken.
    EXPECT_EQ(server_.reportScore(token, 1000000)->status, 200);
}

TEST_P(ApiTest, AMissingOrWrongTokenIs401AndStoresNothing) {
    const std::string token = server_.newPlayer("Ann");
    std::string upper = token;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each entry misses a valid header by one step: no header, an empty one, a scheme without a
    // token, a well-formed token nobody holds, one digit too few or too many, the wrong letter
    // case, another scheme, and the bare token. The scheme is matched with its case, so "bearer"
    // is refused too.
    const httplib::Headers cases[] = {
        {},
        {{"Authorization", ""}},
        {{"Authorization", "Bearer"}},
        {{"Authorization", "Bearer " + std::string(64, '0')}},
        {{"Authorization", "Bearer " + token.substr(1)}},
        {{"Authorization", "Bearer " + token + "0"}},
        {{"Authorization", "Bearer " + upper}},
        {{"Authorization", "Basic " + token}},
        {{"Authorization", "bearer " + token}},
        {{"Authorization", token}},
    };
    const std::string report = R"({"board": "leaderboard_up", "score": 10})";
    for (const httplib::Headers& headers : cases) {
        // Cuts the header value to 20 characters for the failure message, so a real token is not
        // printed whole.
        const std::string shown = headers.empty() ? "(none)" : headers.begin()->second.substr(0, 20);
        const auto res = http().Post("/api/v1/scores", headers, report, kJson);
        ASSERT_TRUE(res) << shown;
        EXPECT_EQ(res->status, 401) << shown;
        EXPECT_EQ(res->get_header_value("WWW-Authenticate"), "Bearer") << shown;
        // Reads and writes must refuse the same headers, so every case is also tried on the other
        // routes that need a player.
        for (const char* path : {"/api/v1/players/me", "/api/v1/achievements"})
            EXPECT_EQ(http().Get(path, headers)->status, 401) << path << " " << shown;
        EXPECT_EQ(http().Put("/api/v1/players/me", headers, R"({"name": "Eve"})", kJson)->status, 401) << shown;
        EXPECT_EQ(http().Post("/api/v1/achievements", headers, R"({"id": "keys", "progress": 5})", kJson)->status, 401)
            << shown;
    }
    EXPECT_TRUE(server_.topLines().empty());
    // The refused PUT requests asked for the name Eve, so Ann's unchanged name shows that none of
    // them got through.
    EXPECT_EQ(body(http().Get("/api/v1/players/me", ServerUnderTest::bearer(token)))["name"], "Ann");
}

TEST_P(ApiTest, APlayerCannotChangeAnotherPlayersScore) {
    const std::string ann = server_.newPlayer("Ann");
    const std::string bob = server_.newPlayer("Bob");
    server_.reportScore(ann, 300);
    const json annId = body(http().Get("/api/v1/players/me", ServerUnderTest::bearer(ann)))["id"];
    // Naming Ann in the body is refused outright...
    for (const char* field : {"player", "id", "playerId"}) {
        // nlohmann::json builds an object from this list because every element is a pair that
        // starts with a string, which lets the field name come from the loop.
        json report = {{"board", "leaderboard_up"}, {"score", 999}, {field, annId}};
        EXPECT_EQ(http().Post("/api/v1/scores", ServerUnderTest::bearer(bob), report.dump(), kJson)->status, 400) << field;
    }
    // ...and Bob's own reports, higher or lower, only ever touch Bob's row.
    server_.reportScore(bob, 900);
    // A later but lower report must not replace the best, so Bob stays at 900 below.
    server_.reportScore(bob, 10);
    EXPECT_EQ(server_.topLines(), (std::vector<std::string>{"1 Bob 900", "2 Ann 300"}));
    const auto rename = http().Put("/api/v1/players/me", ServerUnderTest::bearer(bob),
                                   json{{"name", "Bobby"}, {"id", annId}}.dump(), kJson);
    // The extra id makes the whole request invalid. The valid new name in it is not applied
    // either, which is why the board still says Bob.
    EXPECT_EQ(rename->status, 400);
    EXPECT_EQ(server_.topLines(), (std::vector<std::string>{"1 Bob 900", "2 Ann 300"}));
}

TEST_P(ApiTest, ARenameShowsOnTheBoard) {
    const std::string ann = server_.newPlayer("Ann");
    server_.reportScore(ann, 300);
    const auto res = http().Put("/api/v1/players/me", ServerUnderTest::bearer(ann), R"({"name": " Annie "})", kJson);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(body(res)["name"], "Annie");
    // The score was reported before the rename, yet its row shows the new name, trimmed as at
    // sign-up.
    EXPECT_EQ(server_.topLines(), (std::vector<std::string>{"1 Annie 300"}));
    for (const char* bad : {R"({"name": ""})", R"({"name": "a very long name indeed"})", R"({"nom": "x"})", "[]"}) {
        EXPECT_EQ(http().Put("/api/v1/players/me", ServerUnderTest::bearer(ann), bad, kJson)->status, 400) << bad;
    }
    EXPECT_EQ(server_.topLines(), (std::vector<std::string>{"1 Annie 300"}));
}

TEST_P(ApiTest, LeaderboardsAnswerTheTopAndThePlayersWindow) {
    std::vector<std::string> tokens;
    for (int i = 1; i <= 7; ++i) {
        tokens.push_back(server_.newPlayer("P" + std::to_string(i)));
        // The scores fall as i rises, so each player's number is also the rank: tokens[4] belongs
        // to P5 with 300 points and rank 5.
        server_.reportScore(tokens.back(), 800 - 100 * i);  // P1 700 ... P7 100
    }
    const json top = body(http().Get("/api/v1/leaderboards/leaderboard_up?top=2"));
    EXPECT_EQ(top["board"], "leaderboard_up");
    ASSERT_EQ(top["rows"].size(), 2u);
    EXPECT_EQ(top["rows"][0]["name"], "P1");
    EXPECT_EQ(top["rows"][0]["score"], 700);
    EXPECT_EQ(top["rows"][1]["rank"], 2);
    // This request carries no token, so there is no player to describe and the field is null
    // rather than absent.
    EXPECT_TRUE(top["player"].is_null());

    // The player's own row comes with the answer even when it lies outside the requested top: one
    // row is asked for, and P5 is still reported at rank 5.
    const json mine = body(http().Get("/api/v1/leaderboards/leaderboard_up?top=1", ServerUnderTest::bearer(tokens[4])));
    EXPECT_EQ(mine["player"]["name"], "P5");
    EXPECT_EQ(mine["player"]["rank"], 5);

    // The span counts all rows of the window, the player's own included: 3 gives one neighbour
    // above and one below, so ranks 4 to 6.
    const json around =
        body(http().Get("/api/v1/leaderboards/leaderboard_up?around=me&span=3", ServerUnderTest::bearer(tokens[4])));
    std::vector<std::string> names;
    for (const auto& row : around["rows"]) names.push_back(row["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"P4", "P5", "P6"}));
    EXPECT_EQ(around["player"]["rank"], 5);
    EXPECT_EQ(around["player"]["id"], around["rows"][1]["id"]);

    EXPECT_EQ(body(http().Get("/api/v1/leaderboards/leaderboard_up"))["rows"].size(), 7u);  // the top 10 by default
}

TEST_P(ApiTest, BadLeaderboardQueriesAreTurnedAway) {
    const std::string token = server_.newPlayer("Ann");
    const auto auth = ServerUnderTest::bearer(token);
    // The bounds for top and span are 1 to 100, so 0 and 101 fail. A number must be the whole
    // value, which rules out "5x", and must be given once. Asking for a window needs a span and
    // cannot be combined with top.
    const struct {
        std::string query;
        int status;
    } cases[] = {
        {"?top=0", 400},         {"?top=101", 400},          {"?top=-1", 400},         {"?top=abc", 400},
        {"?top=", 400},          {"?top=1&top=2", 400},      {"?top=5x", 400},         {"?around=you&span=3", 400},
        {"?around=me", 400},     {"?around=me&span=0", 400}, {"?around=me&span=101", 400},
        {"?around=me&span=3&top=3", 400},
    };
    for (const auto& c : cases) {
        const auto res = http().Get("/api/v1/leaderboards/leaderboard_up" + c.query, auth);
        ASSERT_TRUE(res) << c.query;
        EXPECT_EQ(res->status, c.status) << c.query;
    }
    // A well-formed query for "me" without a token is a matter of identity, so it answers 401 and
    // not 400.
    EXPECT_EQ(http().Get("/api/v1/leaderboards/leaderboard_up?around=me&span=3")->status, 401);
    EXPECT_EQ(http().Get("/api/v1/leaderboards/nope?top=3")->status, 404);
    // An encoded slash in the board's name must not lead to another route; it is just a board that
    // does not exist.
    EXPECT_EQ(http().Get("/api/v1/leaderboards/..%2Fplayers?top=3")->status, 404);
    EXPECT_EQ(http().Get("/api/v1/leaderboards/leaderboard_up?top=100", auth)->status, 200);
}

TEST_P(ApiTest, AchievementProgressOnlyGrows) {
    const std::string token = server_.newPlayer("Ann");
    const auto auth = ServerUnderTest::bearer(token);
    // Posts one progress value and returns the parsed answer, so that the lines below read as a
    // sequence of reports on the same achievement.
    auto report = [&](double progress) {
        return body(http().Post("/api/v1/achievements", auth, json{{"id", "coins_50"}, {"progress", progress}}.dump(), kJson));
    };
    EXPECT_EQ(report(40), (json{{"id", "coins_50"}, {"progress", 40.0}, {"unlocked", false}}));
    // The answer carries the stored progress, not the reported one: 20 after 40 still gives 40.
    EXPECT_EQ(report(20)["progress"], 40.0);
    EXPECT_EQ(report(100), (json{{"id", "coins_50"}, {"progress", 100.0}, {"unlocked", true}}));
    // Unlocking is final; even a report of 0 does not take it back.
    EXPECT_EQ(report(0)["unlocked"], true);
    http().Post("/api/v1/achievements", auth, R"({"id": "keys", "progress": 12.5})", kJson);
    const json list = body(http().Get("/api/v1/achievements", auth));
    // JSON arrays compare in order, so coins_50 has to be listed before keys. The 12.5 shows that
    // fractions of progress are kept.
    EXPECT_EQ(list, (json{{"achievements",
                           {{{"id", "coins_50"}, {"progress", 100.0}, {"unlocked", true}},
                            {{"id", "keys"}, {"progress", 12.5}, {"unlocked", false}}}}}));
}

TEST_P(ApiTest, BadAchievementReportsAre400AndStoreNothing) {
    const std::string token = server_.newPlayer("Ann");
    const auto auth = ServerUnderTest::bearer(token);
    // Progress has to be a number from 0 to 100, and the id a plain identifier, so a space or an
    // empty id fails. 1e400 is beyond the range of a double and cannot be read as a number at all.
    const std::string cases[] = {
        R"({"id": "keys", "progress": -1})",   R"({"id": "keys", "progress": 100.5})",
        R"({"id": "keys", "progress": "50"})", R"({"id": "keys"})",
        R"({"progress": 5})",                  R"({"id": "", "progress": 5})",
        R"({"id": "two words", "progress": 5})", R"({"id": 5, "progress": 5})",
        R"({"id": "keys", "progress": 5, "player": 1})", R"({"id": "keys", "progress": 1e400})",
        "[1]",
    };
    for (const std::string& c : cases) {
        const auto res = http().Post("/api/v1/achievements", auth, c, kJson);
        ASSERT_TRUE(res) << c;
        EXPECT_EQ(res->status, 400) << c;
    }
    // A player without progress gets an empty array, not null or a missing field.
    EXPECT_EQ(body(http().Get("/api/v1/achievements", auth))["achievements"], json::array());
}

TEST_P(ApiTest, UnknownPathsAnswer404InJson) {
    const auto res = http().Get("/api/v2/everything");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    EXPECT_EQ(body(res), (json{{"error", "not found"}}));
}

// Without this line the parameterized tests above would have no store to run on. storeName
// supplies the suffix that tells the two runs apart in the test output.
INSTANTIATE_TEST_SUITE_P(BothStores, ApiTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

}  // namespace
}  // namespace gloom::test

// gloomhop-server as a program: how it starts and stops, what stops it starting, the ratings command,
// and the durability of acknowledged reports when it is killed under load.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/ServerUnderTest.h"
#include "server/support/ServerProcess.h"

namespace gloom::test {
namespace {

using nlohmann::json;

// The path comes from a macro that the build has to define, so the tests run the built program
// itself and not a server inside the test process.
const std::string kProgram = GLOOMHOP_SERVER_PROGRAM;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Gives "" when there was no answer or the status was not 201, so that a caller can tell failure
// by an empty token.
std::string newPlayer(httplib::Client& http, const std::string& name) {
    const auto res = http.Post("/api/v1/players", json{{"name", name}}.dump(), "application/json");
    return res && res->status == 201 ? json::parse(res->body)["token"].get<std::string>() : "";
}

TEST(ProgramTest, WithOnlyAPortItServesFromAFileInItsFolderAndStopsOnSigterm) {
    TempFolder folder;
    // Port 0 lets the system choose a free port, which server.port() then reports. The folder is
    // the program's working directory, so its relative default database lands there and goes with
    // the folder.
    ServerProcess server(kProgram, {"--listen", "127.0.0.1:0", "--access-log"}, folder.path());
    ASSERT_TRUE(server.started()) << server.errors();
    EXPECT_TRUE(std::filesystem::exists(folder.file("gloomhop-server.db")));
    EXPECT_TRUE(contains(server.lines().front(), "(SQLite file gloomhop-server.db, 20 quests)")) << server.lines().front();
    httplib::Client http("127.0.0.1", server.port());
    EXPECT_EQ(http.Get("/healthz")->status, 200);
    const std::string token = newPlayer(http, "Ann");
    ASSERT_FALSE(token.empty());
    http.Post("/api/v1/scores", {{"Authorization", "Bearer " + token}}, R"({"board": "leaderboard_up", "score": 5})",
              "application/json");

    // The result is a raw wait status: WIFEXITED is false for a process that the signal itself
    // killed, so this demands that the program handled SIGTERM and returned 0 by its own path.
    const int status = server.stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(contains(server.errors(), "gloomhop-server: stopped")) << server.errors();
    // The access log names requests, never a token.
    EXPECT_EQ(server.count("127.0.0.1 POST /api/v1/scores 200"), 1u);
    for (const std::string& line : server.lines()) EXPECT_FALSE(contains(line, token)) << line;
    EXPECT_FALSE(contains(server.errors(), token));
}

TEST(ProgramTest, ASigtermRightAfterTheStartStillStopsIt) {
    TempFolder folder;
    // How the signal meets the end of the start is a matter of timing, so one round could pass by
    // luck. Each process is destroyed before the next one starts, because all ten use the same
    // folder.
    for (int i = 0; i < 10; ++i) {
        ServerProcess server(kProgram, {}, folder.path());
        ASSERT_TRUE(server.started()) << server.errors();
        EXPECT_TRUE(server.stopsCleanly(SIGTERM, 10)) << "start " << i << ": " << server.errors();
    }
}

TEST(ProgramTest, WhatStopsItStartingIsSaidInOneLine) {
    TempFolder folder;
    // The array is left open: this file can be read but not parsed, unlike missing.json, which
    // cannot be read at all.
    std::ofstream(folder.file("broken.json")) << "{\"kiva\": [";
    const int busyPort = ServerProcess::freePort();
    httplib::Server holder;  // holds a port, so that the server cannot have it
    ASSERT_TRUE(holder.bind_to_port("127.0.0.1", busyPort));
    const struct {
        std::vector<std::string> arguments;
        // 1 stands for a start that failed although the command line parsed, 2 for a value that
        // the command line refuses.
        int code;
        std::string says;
    } cases[] = {
        {{"--quests", folder.file("broken.json")}, 1,
         "gloomhop-server: cannot start: the quest file " + folder.file("broken.json") + " is not JSON"},
        {{"--quests", folder.file("missing.json")}, 1, "cannot be read"},
        {{"--db", "mysql://somewhere"}, 1, "gloomhop-server: cannot open the store: unknown database 'mysql'"},
        {{"--db", "sqlite:" + folder.file("no/such/folder/x.db")}, 1, "no/such/folder/x.db.lock: No such file or directory"},
        {{"--listen", "127.0.0.1:" + std::to_string(busyPort)}, 1, "cannot listen on 127.0.0.1:" + std::to_string(busyPort)},
        {{"--max-body", "none"}, 2, "gloomhop-server: bad value 'none' for --max-body"},
        {{"--db", "sqlite:" + folder.file("taken.db")}, 1, "another gloomhop-server uses " + folder.file("taken.db")},
    };
    // Lives until the end of the test, so that taken.db is in use when the last case asks for it.
    ServerProcess first(kProgram, {"--db", "sqlite:" + folder.file("taken.db")}, folder.path());
    ASSERT_TRUE(first.started()) << first.errors();
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        if (arguments.front() != "--listen") arguments.insert(arguments.end(), {"--listen", "127.0.0.1:0"});
        ServerProcess server(kProgram, arguments, folder.path());
        EXPECT_FALSE(server.started()) << c.says;
        EXPECT_EQ(server.exitCode(), c.code) << c.says;
        EXPECT_TRUE(contains(server.errors(), c.says)) << server.errors();
    }
}

TEST(ProgramTest, TheRatingsCommandPrintsEachRatingOnALineWithControlCharactersEscaped) {
    TempFolder folder;
    ServerProcess server(kProgram, {}, folder.path());
    ASSERT_TRUE(server.started()) << server.errors();
    httplib::Client http("127.0.0.1", server.port());
    // %26 is an ampersand inside the value, so it does not end the parameter. The second comment
    // decodes to an escape character, "[31m" and a line break, which printed raw would colour a
    // terminal and split the line.
    for (const char* query : {"?action=review&s=4&i=Nice%20%26%20fun", "?action=review&s=2&i=red%1b%5b31m%0Aline"})
        ASSERT_EQ(http.Post(std::string("/quillbay/php/common.php") + query, "", "")->status, 200);
    // The server still runs: the ratings command reads beside it.
    ServerProcess ratings(kProgram, {"ratings"}, folder.path());
    EXPECT_EQ(ratings.exitCode(), 0) << ratings.errors();
    const std::vector<std::string> lines = ratings.lines();
    // Two ratings give two lines although one comment holds a line break.
    ASSERT_EQ(lines.size(), 2u);
    const json first = json::parse(lines[0]);
    EXPECT_EQ(first["stars"], 4);
    EXPECT_EQ(first["comment"], "Nice & fun");
    EXPECT_EQ(first["time"].get<std::string>().size(), 20u);  // 2024-05-01T12:00:00Z
    // Looks at the raw line, since parsing it would turn the escapes back into the characters they
    // stand for.
    EXPECT_TRUE(contains(lines[1], R"("comment":"red\u001b[31m\nline")")) << lines[1];
}

// Reports from several clients, each for a player of its own with ever higher scores, until the server is
// killed; after a restart on the same data every acknowledged best must be there.
class KillTest : public ::testing::TestWithParam<StoreKind> {};

TEST_P(KillTest, EveryAcknowledgedReportSurvivesASigkill) {
    TempFolder folder;
    const std::string db = freshDatabase(GetParam(), folder);
    ASSERT_FALSE(db.empty());
    constexpr int kClients = 8;
    constexpr int kMostReports = 2000;  // per client: the load ends by itself even if the kill came late
    std::vector<std::string> tokens;
    // Each client thread writes only its own element and the test reads them after the joins, so
    // no lock is needed. The starting -1 is below every score sent.
    std::vector<std::int64_t> acknowledged(kClients, -1);
    {
        // The rates of 0 keep the limiters from refusing the load, and trusted scores are taken
        // without a replay.
        ServerProcess server(kProgram, {"--db", db, "--player-rate", "0", "--address-rate", "0", "--scores", "trusted"});
        ASSERT_TRUE(server.started()) << server.errors();
        httplib::Client setup("127.0.0.1", server.port());
        // All tokens are in place before the first thread starts; from then on the vector is only
        // read.
        for (int c = 0; c < kClients; ++c) tokens.push_back(newPlayer(setup, "K" + std::to_string(c)));

        std::atomic<int> acks{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client http("127.0.0.1", server.port());
                http.set_keep_alive(true);
                http.set_tcp_nodelay(true);
                for (int score = 1; score <= kMostReports; ++score) {
                    const auto res = http.Post("/api/v1/scores", {{"Authorization", "Bearer " + tokens[c]}},
                                               json{{"board", "leaderboard_up"}, {"score", score}}.dump(), "application/json");
                    // Ends the client both when the kill cuts the connection, which leaves no
                    // result, and on any refusal.
                    if (!res || res->status != 200) break;
                    // Recorded only after a 200, so it is the least that the store must hold after
                    // the restart.
                    acknowledged[c] = json::parse(res->body)["best"];
                    ++acks;
                }
            });
        }
        // 400 answers are about 50 for each client, far from the 16000 at which the load would run
        // out, so the kill lands among running requests. The deadline keeps a stalled server from
        // hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (acks < 400 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // SIGKILL cannot be handled, so the program gets no chance to flush or close anything. The
        // clients' requests then fail and their loops end, and they are joined while the server
        // object they refer to still exists.
        server.stop(SIGKILL);
        for (auto& client : clients) client.join();
    }
    ServerProcess restarted(kProgram, {"--db", db, "--scores", "trusted"});
    ASSERT_TRUE(restarted.started()) << restarted.errors();
    httplib::Client http("127.0.0.1", restarted.port());
    for (int c = 0; c < kClients; ++c) {
        const auto res = http.Get("/api/v1/leaderboards/leaderboard_up?top=1", {{"Authorization", "Bearer " + tokens[c]}});
        ASSERT_TRUE(res);
        const json answer = json::parse(res->body);
        ASSERT_FALSE(answer["player"].is_null()) << "client " << c << " acknowledged " << acknowledged[c];
        // At least, not equal: the kill may fall between storing a report and answering it. With
        // 57 acknowledged, a stored 58 is fine and a stored 56 is a lost report.
        EXPECT_GE(answer["player"]["score"].get<std::int64_t>(), acknowledged[c]) << "client " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(BothStores, KillTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeName);

}  // namespace
}  // namespace gloom::test

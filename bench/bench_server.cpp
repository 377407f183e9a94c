// gloomhop-server under load, on loopback: the real program started as a child process, driven by
// concurrent keep-alive clients, each run bounded in requests (and the kill runs in time). Prints:
//   - one process on SQLite, 64 clients: durable score reports a second and their latency; top-100 reads;
//   - a player-centred window at 100,000 players (SQLite and PostgreSQL);
//   - two processes on one PostgreSQL against one: report throughput, and whether the boards agree;
//   - SIGKILL under load: whether every acknowledged report is there after the restart.
// Exits 1 if a check of results fails.
// Usage: bench_server [--quick] [--only reports|window|kill|scale-out] [-- SERVER ARGUMENTS...]
// --quick: a tenth of the requests, for a smoke run; --only: one part; the arguments after -- go to every
// server started, to try its settings.

#include <httplib.h>
#include <libpq-fe.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/TempFolder.h"
#include "server/Tokens.h"
#include "server/store/PostgresStore.h"
#include "server/store/SqliteConnection.h"
#include "server/store/SqliteStore.h"
#include "server/support/ScratchPostgres.h"
#include "server/support/ServerProcess.h"

namespace {

using nlohmann::json;
using gloom::test::ScratchPostgres;
using gloom::test::ServerProcess;
using gloom::test::TempFolder;
using Clock = std::chrono::steady_clock;

// The reads and both seeding statements spell this name out themselves, so a change here has to be
// made there too.
constexpr const char* kBoard = "leaderboard_up";
constexpr int kClients = 64;
// 1, or 10 with --quick. The divisions it takes part in are integer ones; the smallest, 60 / 10 in
// the PostgreSQL warm-up, still leaves 6 requests a client.
int gScale = 1;  // divides the request counts with --quick
// Set by print() and check() and not cleared again: one bad part fails the program in the end,
// while the later parts still run and print.
bool gFailed = false;
std::vector<std::string> gServerArguments;  // given after "--": for every server started
std::string gOnly;                          // --only: one part of the figures

bool wanted(const char* part) { return gOnly.empty() || gOnly == part; }

// The server with the limits that would stop one address from loading it lifted.
std::unique_ptr<ServerProcess> startServer(const std::string& db, const std::string& folder) {
    std::vector<std::string> arguments{"--db", db, "--player-rate", "0", "--address-rate", "0", "--scores", "trusted"};
    arguments.insert(arguments.end(), gServerArguments.begin(), gServerArguments.end());
    auto server = std::make_unique<ServerProcess>(GLOOMHOP_SERVER_PROGRAM, arguments, folder);
    if (!server->started()) throw std::runtime_error("the server did not start: " + server->errors());
    return server;
}

httplib::Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// The maximum in print() and percentile() take elements by position, so they are right only while
// `latencies` is in ascending order, as drive() leaves it.
struct Load {
    double seconds = 0;
    std::size_t requests = 0;
    std::size_t failures = 0;
    std::vector<double> latencies;  // ms, sorted

    // `seconds` is the wall time of the whole load, so this is the throughput of all clients
    // together, not of one.
    double perSecond() const { return static_cast<double>(requests) / seconds; }
    // Takes the element at p times the count, cut to an integer: with 32,000 latencies, 0.50 gives
    // index 16,000. The cap is for a p of 1, where the product is the count itself, one past the
    // end.
    double percentile(double p) const {
        if (latencies.empty()) return 0;
        const std::size_t at = std::min(latencies.size() - 1, static_cast<std::size_t>(p * static_cast<double>(latencies.size())));
        return latencies[at];
    }
};

// `clients` threads, each with a keep-alive connection to one of `ports` (in turn), making `perClient`
// requests; `request` makes request i of client c and says whether it was answered as hoped.
using Request = std::function<bool(httplib::Client&, int client, int i)>;
// Holds all threads at a gate until the last has connected, then lets them go together. `request`
// runs on all threads at once, so what it writes must be atomic or a slot no other call touches.
// The threads hold references to the locals here, which is sound because they are joined before
// the return.
Load drive(const std::vector<int>& ports, int clients, int perClient, const Request& request) {
    // One vector per client, all made before the first thread starts, so the threads append
    // without a lock and the outer vector never moves under them.
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<std::size_t> failures{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            // Clients are dealt out by remainder: with 64 clients and two ports, the even ones go
            // to the first and the odd ones to the second, 32 each.
            httplib::Client http("127.0.0.1", ports[static_cast<std::size_t>(c) % ports.size()]);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            http.Get("/healthz");  // connected before the clock starts
            auto& mine = latencies[static_cast<std::size_t>(c)];
            // Space is taken before the gate, so that no growth of the vector falls into the
            // measured time.
            mine.reserve(static_cast<std::size_t>(perClient));
            ++ready;
            while (!go) std::this_thread::yield();
            for (int i = 0; i < perClient; ++i) {
                // The time covers the whole callback, so building the request's JSON and parsing
                // the answer count towards the latency where the callback does them.
                const auto start = Clock::now();
                if (!request(http, c, i)) ++failures;
                mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    }
    while (ready < clients) std::this_thread::yield();
    // The clock is read before the gate opens; the other way round, the first requests could run
    // before the measured time began.
    const auto start = Clock::now();
    go = true;
    // Once joined, the threads' writes are visible here, and the vectors can be read without a
    // lock.
    for (auto& t : threads) t.join();
    Load load;
    load.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& l : latencies) load.latencies.insert(load.latencies.end(), l.begin(), l.end());
    std::sort(load.latencies.begin(), load.latencies.end());
    // Failed requests also left a latency, so they count in the throughput and the percentiles;
    // `failures` tells how many there were.
    load.requests = load.latencies.size();
    load.failures = failures;
    return load;
}

// A single failed request is enough to fail the program, since the figures would then describe
// something other than the intended load.
void print(const char* what, const Load& load) {
    std::printf("%-58s %8.0f /s   p50 %6.2f ms   p99 %6.2f ms   max %7.2f ms   (%zu requests, %zu failed)\n", what,
                load.perSecond(), load.percentile(0.50), load.percentile(0.99), load.latencies.empty() ? 0 : load.latencies.back(),
                load.requests, load.failures);
    if (load.failures > 0) gFailed = true;
}

void check(bool ok, const std::string& what) {
    std::printf("  %s: %s\n", what.c_str(), ok ? "yes" : "NO");
    if (!ok) gFailed = true;
}

// Shares the players among 16 clients, rounding up: 640 make 40 each, and client 2's request 5
// makes player 2 * 40 + 5 = 85. Token n belongs to the player named "P" and n, whatever order the
// answers come in. A player that could not be made leaves an empty token.
std::vector<std::string> createPlayers(int port, int count) {
    std::vector<std::string> tokens(static_cast<std::size_t>(count));
    drive({port}, 16, (count + 15) / 16, [&](httplib::Client& http, int c, int i) {
        const int n = c * ((count + 15) / 16) + i;
        // Rounding up can give numbers past the end: a count of 100 makes 7 requests for each of
        // 16 clients, 112 in all, and the last 12 are passed over without counting as failures.
        if (n >= count) return true;
        const auto res = http.Post("/api/v1/players", json{{"name", "P" + std::to_string(n)}}.dump(), "application/json");
        if (!res || res->status != 201) return false;
        tokens[static_cast<std::size_t>(n)] = json::parse(res->body)["token"];
        return true;
    });
    return tokens;
}

// The result is null when no answer came at all, so it is tested before the status is read.
bool reportScore(httplib::Client& http, const std::string& token, long long score) {
    const auto res = http.Post("/api/v1/scores", bearer(token), json{{"board", kBoard}, {"score", score}}.dump(),
                               "application/json");
    return res && res->status == 200;
}

// ---- One process on SQLite ---------------------------------------------------------------------------

void sqliteReportsAndReads() {
    // Declared before the server, so destroyed after it: the folder with the database outlives the
    // process that uses it.
    TempFolder folder;
    auto server = startServer("sqlite:" + folder.file("bench.db"), folder.path());
    const std::vector<std::string> tokens = createPlayers(server->port(), 640);
    const int reports = 500 / gScale;
    const Load writes = drive({server->port()}, kClients, reports, [&](httplib::Client& http, int c, int i) {
        // A generator per request, seeded from client and request number, gives the same scores in
        // every run however the threads interleave, and leaves nothing shared to lock.
        std::mt19937 random(static_cast<unsigned>(c * 100003 + i));
        // Neighbouring clients overlap on players: client 0's request 10 and client 1's request 0
        // both report for player 10, so reports for one player can meet in the server.
        return reportScore(http, tokens[static_cast<std::size_t>((c * 10 + i) % 640)], random() % 200000);
    });
    print("SQLite, 64 clients: durable score reports", writes);
    // Reads the board the writes above have filled, so it has to come second. The size test turns
    // an empty or nearly empty board into a failure instead of a flattering figure.
    const Load reads = drive({server->port()}, kClients, 1000 / gScale, [&](httplib::Client& http, int, int) {
        const auto res = http.Get("/api/v1/leaderboards/leaderboard_up?top=100");
        return res && res->status == 200 && res->body.size() > 1000;
    });
    print("SQLite, 64 clients: top-100 reads", reads);
}

// ---- A window at 100,000 players ---------------------------------------------------------------------

constexpr int kCrowd = 100000;

// Player n's token: made from n, so the seeding and the clients agree on it without a request.
std::string crowdToken(int n) { return gloom::server::tokenHash("bench" + std::to_string(n)); }
// 7919 shares no factor with 100,000, so players 1 to 100,000 get 100,000 different scores and the
// board has no ties: player 1 has 7919, player 13 has 102,947 % 100,000 = 2947. The SQL in
// seedPostgres() repeats this formula.
long long crowdScore(int n) { return (static_cast<long long>(n) * 7919) % 100000; }

// Writes the rows directly instead of through 100,000 requests. It takes a plain path, without the
// "sqlite:" a server is given, and runs before a server is started on the file.
void seedSqlite(const std::string& path) {
    { gloom::server::SqliteStore tables({path, 1, 1}); }  // makes the tables
    gloom::server::SqliteConnection db = gloom::server::SqliteConnection::open(path);
    // One transaction around all 200,000 inserts; without it each insert would be committed by
    // itself, which takes far longer.
    db.exec("BEGIN");
    gloom::SqliteStatement player = db.prepare("INSERT INTO players (id, name, token_hash, created) VALUES (?1, ?2, ?3, 0)");
    // The player's number serves as `reached` too, so the order in which scores were reached is
    // fixed as well.
    gloom::SqliteStatement score =
        db.prepare("INSERT INTO scores (board, player, score, reached) VALUES ('leaderboard_up', ?1, ?2, ?1)");
    for (int n = 1; n <= kCrowd; ++n) {
        player.bindInt(1, n);
        player.bindText(2, "P" + std::to_string(n));
        // Hashed twice on purpose: crowdToken() is itself a hash, which the client sends, and the
        // table holds the hash of that.
        player.bindText(3, gloom::server::tokenHash(crowdToken(n)));
        player.step();
        // SQLite refuses new values for a statement that has been stepped and not reset.
        player.reset();
        score.bindInt(1, n);
        score.bindInt(2, crowdScore(n));
        score.step();
        score.reset();
    }
    db.exec("COMMIT");
}

// PQexec() runs several statements in one string as a single transaction and returns the last
// one's result; an error in an earlier one ends the string and is returned instead. A failed
// connection ends in the throw as well, because libpq reports a null result as a fatal error.
void runPostgres(const std::string& url, const char* sql) {
    struct Finish {
        void operator()(PGconn* c) const { PQfinish(c); }
    };
    std::unique_ptr<PGconn, Finish> db(PQconnectdb(url.c_str()));
    PGresult* result = PQexec(db.get(), sql);
    // Both are success: the first for a statement without rows, such as VACUUM, the second for one
    // that ends in a SELECT, as the seeding does.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    // Copied before PQclear(), which frees the message along with the result.
    const std::string error = ok ? "" : PQresultErrorMessage(result);
    PQclear(result);
    if (!ok) throw std::runtime_error("seeding PostgreSQL failed: " + error);
}

// Makes the same crowd as seedSqlite(), inside the database. The literal 100000 has to stay equal
// to kCrowd, and the nested sha256 has to give what tokenHash(crowdToken(n)) gives, or the
// clients' tokens match no player.
void seedPostgres(const std::string& url) {
    { gloom::server::PostgresStore tables({url, 1, std::chrono::milliseconds(1000)}); }
    // The ids are given explicitly, which does not advance the sequences; the setval calls move
    // them on, so the next id drawn is 100,001 and not one already used.
    runPostgres(url,
                "INSERT INTO players (id, name, token_hash, created)"
                " SELECT n, 'P' || n, encode(sha256(convert_to(encode(sha256(convert_to('bench' || n, 'UTF8')), 'hex'),"
                " 'UTF8')), 'hex'), 0 FROM generate_series(1, 100000) n;"
                "SELECT setval('players_id_seq', 100000);"
                "INSERT INTO scores (board, player, score, reached)"
                " SELECT 'leaderboard_up', n, (n::bigint * 7919) % 100000, n FROM generate_series(1, 100000) n;"
                "SELECT setval('score_order', 100000);");
    // VACUUM cannot run inside a transaction, and statements sharing one PQexec() string would be
    // in one, so each table has a call of its own. ANALYZE gives the planner statistics for the
    // rows just loaded.
    runPostgres(url, "VACUUM ANALYZE players");
    runPostgres(url, "VACUUM ANALYZE scores");
}

void crowdWindow(const char* what, const std::string& db, const std::string& folder, int clients) {
    auto server = startServer(db, folder);
    // The total stays the same for either number of clients, 64 * 500 or 8 * 4000 = 32,000
    // requests, so the two figures can be compared.
    const Load window = drive({server->port()}, clients, 32000 / clients / gScale, [&](httplib::Client& http, int c, int i) {
        // Spreads the requests over the crowd without a random source, in the range 1 to 100,000
        // that the seeding used: client 1's request 1 gives 1,007,910 % 100,000 = 7910, so player
        // 7911.
        const int n = 1 + static_cast<int>((static_cast<long long>(c) * 1000003 + i * 7907) % kCrowd);
        const auto res = http.Get("/api/v1/leaderboards/leaderboard_up?around=me&span=10", bearer(crowdToken(n)));
        // Exactly ten rows are demanded for whichever player is asked for, also for one near the
        // top or the bottom of the board.
        return res && res->status == 200 && json::parse(res->body)["rows"].size() == 10u;
    });
    print(what, window);
}

// ---- Two processes on one PostgreSQL ----------------------------------------------------------------

// A fixed set of reports over 640 players shared by all clients; answers the bests they should leave.
struct Workload {
    static constexpr int kPlayers = 640;
    int perClient;
    // Depends on nothing but c and i, so bests() can work out the outcome without asking a server.
    // Client 1's request 1 scores 7331 + 104,729 = 112,060.
    long long score(int c, int i) const { return (static_cast<long long>(c) * 7331 + i * 104729) % 500000; }
    // Players are shared across clients: client 0's request 13 and client 1's request 0 are both
    // for player 13, and with two processes those clients talk to different ones. This is what
    // tests that the processes agree on a best.
    int player(int c, int i) const { return (c * 13 + i) % kPlayers; }
    std::map<int, long long> bests() const {
        // A player's entry starts at 0 when first touched, which cannot hide a score, as none is
        // negative. Taking the maximum makes the result independent of the order of arrival.
        std::map<int, long long> best;
        for (int c = 0; c < kClients; ++c)
            for (int i = 0; i < perClient; ++i) best[player(c, i)] = std::max(best[player(c, i)], score(c, i));
        return best;
    }
};

// The top 100 as "name score" lines, as the process at `port` answers it.
std::vector<std::string> board(int port) {
    httplib::Client http("127.0.0.1", port);
    std::vector<std::string> lines;
    const auto res = http.Get("/api/v1/leaderboards/leaderboard_up?top=100");
    // Without an answer the list stays empty, which the comparison in postgresRun() counts as a
    // difference.
    if (!res) return lines;
    const json answer = json::parse(res->body);
    for (const auto& row : answer["rows"])
        lines.push_back(row["name"].get<std::string>() + " " + std::to_string(row["score"].get<long long>()));
    return lines;
}

// Returns the throughput and gives the comparison through `sameResults`. The database is cleared
// first, so bests from the run before cannot pass for this run's.
double postgresRun(ScratchPostgres& postgres, int processes, const Workload& work, bool& sameResults) {
    postgres.clear();
    TempFolder folder;
    std::vector<std::unique_ptr<ServerProcess>> servers;
    for (int p = 0; p < processes; ++p) servers.push_back(startServer(postgres.url(), folder.path()));
    std::vector<int> ports;
    for (auto& s : servers) ports.push_back(s->port());
    // The players are made through the first process only, so with two, the second has to accept
    // tokens it did not issue.
    const std::vector<std::string> tokens = createPlayers(ports.front(), Workload::kPlayers);
    const Load load = drive(ports, kClients, work.perClient, [&](httplib::Client& http, int c, int i) {
        return reportScore(http, tokens[static_cast<std::size_t>(work.player(c, i))], work.score(c, i));
    });
    char what[96];
    std::snprintf(what, sizeof what, "PostgreSQL, %d process%s, 64 clients: durable score reports", processes,
                  processes == 1 ? "" : "es");
    print(what, load);

    // The expected top 100: the highest of the bests the workload leaves.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // two sync intervals
    // Scores without names: players with equal bests could stand in either order, and the workload
    // does not say which. Names are compared between the processes instead.
    std::vector<long long> expected;
    for (const auto& [player, best] : work.bests()) expected.push_back(best);
    std::sort(expected.rbegin(), expected.rend());
    expected.resize(100);
    bool same = true;
    for (int port : ports) {
        const std::vector<std::string> got = board(port);
        std::vector<long long> scores;
        for (const std::string& line : got) scores.push_back(std::stoll(line.substr(line.rfind(' ') + 1)));
        // Two demands on each process: its scores are the expected 100, and its rows, names
        // included, equal those of the first process.
        same = same && scores == expected && got == board(ports.front());
        if (scores != expected && !scores.empty())
            std::printf("  port %d: %zu rows, first %lld (expected %lld), last %lld (expected %lld)\n", port, scores.size(),
                        scores.front(), expected.front(), scores.back(), expected.back());
    }
    sameResults = same;
    return load.perSecond();
}

// One and two processes in turn, after a first round that only warms PostgreSQL up; the ratio of the
// medians, since the machine's disk is shared and its syncs vary.
void postgresScaleOut(ScratchPostgres& postgres) {
    const Workload work{300 / gScale};
    // An odd number, so the median is a real run: index 1 of three, index 0 of one.
    const int rounds = gScale == 1 ? 3 : 1;
    bool same = true;
    bool sameRun = true;
    std::printf("  (a first round to warm up, not counted)\n");
    // Its comparison is overwritten by the next round and not checked, but a failed request in it
    // still fails the program through print().
    postgresRun(postgres, 1, Workload{60 / gScale}, sameRun);
    std::vector<double> one, two;
    for (int r = 0; r < rounds; ++r) {
        one.push_back(postgresRun(postgres, 1, work, sameRun));
        same = same && sameRun;
        two.push_back(postgresRun(postgres, 2, work, sameRun));
        same = same && sameRun;
    }
    std::sort(one.begin(), one.end());
    std::sort(two.begin(), two.end());
    std::printf("  two processes / one (medians of %d rounds): %.2f times the reports a second\n", rounds,
                two[two.size() / 2] / one[one.size() / 2]);
    check(same, "every run left every player's best as reported, and both processes agree");
}

// ---- SIGKILL under load -----------------------------------------------------------------------------

void killUnderLoad(const char* what, const std::string& db) {
    TempFolder folder;
    std::vector<std::string> tokens;
    // One slot per client, written by that client's thread alone and read after drive() has joined
    // them. -1 stands for nothing acknowledged and is also what a missing row reads as below, so
    // such a client passes.
    std::vector<long long> acknowledged(kClients, -1);
    std::atomic<long> acks{0};
    {
        auto server = startServer(db, folder.path());
        tokens = createPlayers(server->port(), kClients);
        std::atomic<bool> killed{false};
        // Runs beside the load because drive() returns only when its clients are done. `killed` is
        // set after stop() has returned, and releases the clients waiting on it.
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            server->stop(SIGKILL);
            killed = true;
        });
        drive({server->port()}, kClients, 1000000, [&](httplib::Client& http, int c, int i) {
            if (killed) return true;  // the load ends with the server (and after a million reports at most)
            // The scores rise with i, so each report is a new best that has to be stored, and the
            // last one acknowledged stands for all before it.
            const auto res = http.Post("/api/v1/scores", bearer(tokens[static_cast<std::size_t>(c)]),
                                       json{{"board", kBoard}, {"score", i + 1}}.dump(), "application/json");
            // A report without a good answer is not recorded, as its fate is unknown. The client
            // then waits for the kill instead of sending on to a dying server.
            if (!res || res->status != 200) {
                while (!killed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return true;
            }
            acknowledged[static_cast<std::size_t>(c)] = json::parse(res->body)["best"];
            ++acks;
            return true;
        });
        // The thread uses `server` and `killed`, so it has to end before this block destroys them.
        killer.join();
    }
    auto restarted = startServer(db, folder.path());
    httplib::Client http("127.0.0.1", restarted->port());
    bool all = true;
    for (int c = 0; c < kClients; ++c) {
        const auto res = http.Get("/api/v1/leaderboards/leaderboard_up?top=1", bearer(tokens[static_cast<std::size_t>(c)]));
        const json answer = res ? json::parse(res->body) : json();
        // The caller's own row comes beside the top list, which is why top=1 is enough. A missing
        // or null row becomes -1 and fails if anything was acknowledged.
        const long long stored = answer.contains("player") && answer["player"].is_object() ? answer["player"]["score"].get<long long>() : -1;
        // More than was acknowledged is allowed: the server may have stored a report and been
        // killed before answering. With 41 acknowledged, 42 passes and 40 fails.
        all = all && stored >= acknowledged[static_cast<std::size_t>(c)];
    }
    std::printf("%-58s %ld reports acknowledged in 1.5 s before the kill\n", what, acks.load());
    check(all, "every acknowledged report is there after the restart");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            gScale = 10;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            // Takes the next argument as the part's name; as the last argument, --only has none
            // and falls through to the usage message.
            gOnly = argv[++i];
        } else if (std::strcmp(argv[i], "--") == 0) {
            gServerArguments.assign(argv + i + 1, argv + argc);
            break;
        } else {
            std::fprintf(stderr, "usage: bench_server [--quick] [--only reports|window|kill|scale-out] [-- SERVER ARGUMENTS...]\n");
            return 2;
        }
    }
    // Writing to a connection whose server was killed raises SIGPIPE, which would end this
    // program; ignored, the write returns an error and the client sees a failed request.
    signal(SIGPIPE, SIG_IGN);
    std::printf("gloomhop-server on loopback (%u cores)\n", std::thread::hardware_concurrency());

    try {
        if (wanted("reports")) sqliteReportsAndReads();
        if (wanted("window")) {
            TempFolder folder;
            // Seeded once for both client counts, as the window requests are plain reads and leave
            // the board unchanged.
            seedSqlite(folder.file("crowd.db"));
            for (int clients : {kClients, 8}) {
                const std::string what = "SQLite, 100,000 players, " + std::to_string(clients) + " clients: window of 10";
                crowdWindow(what.c_str(), "sqlite:" + folder.file("crowd.db"), folder.path(), clients);
            }
        }
        if (wanted("kill")) killUnderLoad("SQLite, 64 clients, SIGKILL under load:", "sqlite:gloomhop-kill.db");
        // What remains needs PostgreSQL, so a run of the reports alone ends here without starting
        // it.
        if (!wanted("scale-out") && !wanted("window") && !wanted("kill")) return gFailed ? 1 : 0;

        ScratchPostgres postgres(true);
        if (!postgres.started()) {
            std::fprintf(stderr, "PostgreSQL did not start:\n%s\n", postgres.failure().c_str());
            return 1;
        }
        if (wanted("scale-out")) postgresScaleOut(postgres);
        if (wanted("window")) {
            // The scale-out runs leave their players behind, with ids that the seeding is about to
            // insert itself.
            postgres.clear();
            seedPostgres(postgres.url());
            TempFolder folder;
            for (int clients : {kClients, 8}) {
                const std::string what = "PostgreSQL, 100,000 players, " + std::to_string(clients) + " clients: window of 10";
                crowdWindow(what.c_str(), postgres.url(), folder.path(), clients);
            }
        }
        if (wanted("kill")) {
            postgres.clear();
            killUnderLoad("PostgreSQL, 64 clients, SIGKILL under load:", postgres.url());
        }
    } catch (const std::exception& e) {
        // Thrown rather than exited, so that the PostgreSQL server started here is stopped on the way out.
        std::fprintf(stderr, "bench_server: %s\n", e.what());
        return 1;
    }
    return gFailed ? 1 : 0;
}

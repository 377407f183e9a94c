// The cost of verified scores, printed as figures (bounded in count and time):
//   - replays verified a second per core: the bot's run of about three minutes (the one of the first
//     seeds that comes closest), played by GameRunChecker on one thread, then on several at once;
//   - the queue's delay: gloomhop-server (the program, SQLite, scores verified) under the load
//     bench_server puts on it (64 clients reporting scores without a pause), with reports carrying a
//     replay of that run coming in besides at a steady rate, below and near what the workers play: how
//     long each waited for its verdict, and how fast the plain reports were answered meanwhile.
// Exits 1 if a verdict is wrong.
// Usage: bench_verify [--quick] [--workers N] [--checks-only]
//   --quick: fewer replays and shorter loads, for a smoke run; --checks-only: the replays verified a second
//   per core, without the server's loads (to compare two builds)

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/replay/ReplayFile.h"
#include "platform/services/Base64.h"
#include "platform/services/TempFolder.h"
#include "runtime/GameRuntime.h"
#include "server/support/ServerProcess.h"
#include "server/verify/GameRunChecker.h"
#include "server/verify/support/BotRun.h"

namespace {

using gloom::Replay;
using gloom::test::BotRun;
using gloom::test::BotRunOptions;
using gloom::test::ServerProcess;
using gloom::test::TempFolder;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kBoard = "leaderboard_up";
constexpr long long kThreeMinutes = 3 * 60 * 60;  // frames at 60 a second
constexpr int kReportClients = 64;

bool gQuick = false;
bool gChecksOnly = false;
int gWorkers = 2;
bool gFailed = false;
int gVariants = 0;  // runs sent so far, each made a run of its own

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

struct Run {
    std::vector<Replay> recordings;  // the run's, and those of the run it took up
    long long score = -1;
    unsigned long long seed = 0;

    std::vector<std::string> parts() const {
        std::vector<std::string> bytes;
        for (const Replay& r : recordings) bytes.push_back(gloom::ReplayFile::encode(r));
        return bytes;
    }
    long long frames() const {
        long long n = 0;
        for (const Replay& r : recordings) n += static_cast<long long>(r.frames.size());
        return n;
    }
    double playSeconds() const {
        double total = 0;
        for (const Replay& r : recordings)
            for (const auto& frame : r.frames) total += frame.dt;
        return total;
    }
};

// A run of the bot of about three minutes, as player `playerId`: the bot's runs end sooner, so an ended
// run is taken up again (the result panel's Continue) until it has been played that long; the first seed
// whose last part ends with a new best is taken.
Run threeMinuteRun(const std::string& playerId) {
    for (unsigned long long seed = 1; seed <= 20; ++seed) {
        BotRunOptions options;
        options.playerId = playerId;
        options.seed = seed;
        options.maxFrames = 4 * kThreeMinutes;
        BotRun run(options);
        bool reported = run.playToScore();
        long long played = 0;
        for (int takenUp = 0; reported && takenUp < 2; ++takenUp) {
            run.play(30);
            const Replay* recording = run.runtime().currentRecording();
            played += recording ? static_cast<long long>(recording->frames.size()) : 0;
            if (played >= kThreeMinutes * 9 / 10) {
                run.finishRecording();
                return {run.recordings(), *run.score(), seed};
            }
            // Taken up from the result panel, in the same recording: the run goes on in the next one.
            reported = run.takeUpRun() && run.playToScore();
        }
    }
    return {};
}
// ---- Replays verified a second per core ---------------------------------------------------------------

void verifiedPerCore(const Run& run) {
    const gloom::server::GameRunChecker checker(gloom::findAssetsDir("", ""), {});
    const std::vector<std::string> parts = run.parts();
    const gloom::server::ScoreClaim claim{1, kBoard, run.score};
    const int count = gQuick ? 4 : 16;
    std::size_t bytes = 0;
    for (const std::string& p : parts) bytes += p.size();
    std::printf("the run: seed %llu, %zu recording(s), %lld frames, %.1f s of play, score %lld, %zu bytes\n", run.seed,
                parts.size(), run.frames(), run.playSeconds(), run.score, bytes);
    for (int threads : {1, 2, 4, 8}) {
        if (threads > static_cast<int>(std::thread::hardware_concurrency())) break;
        std::atomic<int> wrong{0};
        std::string why;
        std::mutex whyMutex;
        std::vector<std::thread> workers;
        const auto start = Clock::now();
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                for (int i = 0; i < count; ++i) {
                    const gloom::server::Verdict verdict = checker.verify(parts, claim);
                    if (verdict.verified) continue;
                    ++wrong;
                    std::lock_guard lock(whyMutex);
                    why = verdict.reason;
                }
            });
        }
        for (auto& w : workers) w.join();
        const double elapsed = seconds(Clock::now() - start);
        const double perSecond = threads * count / elapsed;
        std::printf("%d thread%s: %5.2f replays verified a second, %5.2f a thread (%.3f s each; %d replays)\n", threads,
                    threads > 1 ? "s" : " ", perSecond, perSecond / threads, elapsed / count, threads * count);
        if (wrong > 0) {
            std::printf("  WRONG: %d verdicts refused a real run: %s\n", wrong.load(), why.c_str());
            gFailed = true;
        }
    }
}

// ---- The queue's delay at the service's report rate ---------------------------------------------------

std::string newPlayer(httplib::Client& http, const std::string& name) {
    const auto res = http.Post("/api/v1/players", json{{"name", name}}.dump(), "application/json");
    return res && res->status == 201 ? json::parse(res->body)["token"].get<std::string>() : "";
}

httplib::Headers bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
}

struct Delays {
    std::vector<double> answers;   // ms until the report was answered
    std::vector<double> verdicts;  // s until it was verified
    int refused = 0;
    int full = 0;  // answered 503
};

// Replays of the run come at `perSecond` for `duration`, each a run of its own (its last frame differs),
// while 64 clients report plain scores without a pause; each replay report is followed until its verdict.
void queueDelay(ServerProcess& server, const std::string& token, const Run& run, double perSecond, double duration,
                bool plainLoad, std::size_t& plainReports, std::vector<double>& plainLatencies) {
    std::atomic<bool> loading{true};
    std::mutex plainMutex;
    std::vector<std::thread> clients;
    std::vector<std::string> tokens;
    {
        httplib::Client setup("127.0.0.1", server.port());
        for (int c = 0; c < kReportClients; ++c) tokens.push_back(newPlayer(setup, "L" + std::to_string(c)));
    }
    for (int c = 0; c < (plainLoad ? kReportClients : 0); ++c) {
        clients.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", server.port());
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            std::mt19937 random(static_cast<unsigned>(c));
            std::vector<double> mine;
            while (loading) {
                const auto start = Clock::now();
                http.Post("/api/v1/scores", bearer(tokens[static_cast<std::size_t>(c)]),
                          json{{"board", kBoard}, {"score", random() % 200000}}.dump(), "application/json");
                mine.push_back(seconds(Clock::now() - start) * 1000);
            }
            std::lock_guard lock(plainMutex);
            plainLatencies.insert(plainLatencies.end(), mine.begin(), mine.end());
            plainReports += mine.size();
        });
    }

    Delays delays;
    std::mutex delaysMutex;
    std::vector<std::thread> followers;
    const int replays = static_cast<int>(perSecond * duration);
    const auto begin = Clock::now();
    for (int i = 0; i < replays; ++i) {
        std::this_thread::sleep_until(
            begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(i / perSecond)));
        // A run of its own: the last frame, after the report, differs.
        std::vector<Replay> variant = run.recordings;
        variant.back().frames.back().events.push_back(
            gloom::ReplayEvent::touch(gloom::ReplayEventKind::FingerMove, 0, {static_cast<float>(gVariants++), 1}));
        followers.emplace_back([&, variant = std::move(variant)] {
            httplib::Client http("127.0.0.1", server.port());
            http.set_tcp_nodelay(true);
            json replay = json::array();
            for (const Replay& r : variant) replay.push_back(gloom::base64Encode(gloom::ReplayFile::encode(r)));
            const json body = {{"board", kBoard}, {"score", run.score}, {"replay", replay}};
            const auto sent = Clock::now();
            const auto res = http.Post("/api/v1/scores", bearer(token), body.dump(), "application/json");
            const double answered = seconds(Clock::now() - sent) * 1000;
            if (!res || res->status != 202) {
                std::lock_guard lock(delaysMutex);
                ++(res && res->status == 503 ? delays.full : delays.refused);
                return;
            }
            const long long id = json::parse(res->body)["report"];
            std::string status = "pending";
            while (status == "pending" && Clock::now() - sent < std::chrono::seconds(120)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                const auto list = http.Get("/api/v1/scores/me", bearer(token));
                if (!list) continue;
                const json reports = json::parse(list->body)["reports"];
                for (const json& r : reports)
                    if (r["report"] == id) status = r["status"];
            }
            std::lock_guard lock(delaysMutex);
            delays.answers.push_back(answered);
            if (status == "verified") {
                delays.verdicts.push_back(seconds(Clock::now() - sent));
            } else {
                ++delays.refused;
            }
        });
    }
    for (auto& f : followers) f.join();
    loading = false;
    for (auto& c : clients) c.join();
    std::printf(
        "%5.2f replays a second (%3d): verdict after p50 %5.2f s  p90 %5.2f s  max %5.2f s; answered p50 %5.1f ms;"
        " %d refused, %d answered 503\n",
        perSecond, replays, percentile(delays.verdicts, 0.5), percentile(delays.verdicts, 0.9),
        percentile(delays.verdicts, 1.0), percentile(delays.answers, 0.5), delays.refused, delays.full);
    if (delays.refused > 0) gFailed = true;
}

void queueDelays(const Run& run, double perWorker) {
    TempFolder folder;
    ServerProcess server(
        GLOOMHOP_SERVER_PROGRAM,
        {"--db", "sqlite:" + folder.file("bench.db"), "--player-rate", "0", "--address-rate", "0", "--verify-workers",
         std::to_string(gWorkers), "--verify-per-player", "1000", "--assets", gloom::findAssetsDir("", "").string()},
        folder.path());
    if (!server.started()) {
        std::printf("the server did not start: %s\n", server.errors().c_str());
        gFailed = true;
        return;
    }
    httplib::Client setup("127.0.0.1", server.port());
    const std::string token = newPlayer(setup, "Bot");  // the first player: id 1, as the run was recorded
    const double capacity = perWorker * gWorkers;
    std::printf(
        "gloomhop-server, %d workers (about %.1f replays a second), beside %d clients reporting plain scores:\n",
        gWorkers, capacity, kReportClients);
    const double duration = gQuick ? 4 : 15;
    const struct {
        double share;
        bool plainLoad;
    } rounds[] = {{0.5, false}, {0.25, true}, {0.5, true}, {0.8, true}};
    for (const auto& round : rounds) {
        std::size_t plain = 0;
        std::vector<double> latencies;
        const auto start = Clock::now();
        if (!round.plainLoad) std::printf("  alone:\n");
        queueDelay(server, token, run, capacity * round.share, duration, round.plainLoad, plain, latencies);
        if (round.plainLoad)
            std::printf("      meanwhile %zu plain reports, %6.0f a second, answered p50 %5.2f ms  p99 %6.2f ms\n",
                        plain, static_cast<double>(plain) / seconds(Clock::now() - start), percentile(latencies, 0.5),
                        percentile(latencies, 0.99));
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            gQuick = true;
        else if (std::strcmp(argv[i], "--checks-only") == 0)
            gChecksOnly = true;
        else if (std::strcmp(argv[i], "--workers") == 0 && i + 1 < argc)
            gWorkers = std::max(1, std::atoi(argv[++i]));
    }
    const Run run = threeMinuteRun("1");
    if (run.score < 0) {
        std::printf("the bot's runs reported no score\n");
        return 1;
    }
    verifiedPerCore(run);
    if (gChecksOnly) return gFailed ? 1 : 0;
    // One thread's rate, for the loads below.
    const gloom::server::GameRunChecker checker(gloom::findAssetsDir("", ""), {});
    const auto start = Clock::now();
    checker.verify(run.parts(), {1, kBoard, run.score});
    queueDelays(run, 1 / seconds(Clock::now() - start));
    return gFailed ? 1 : 0;
}

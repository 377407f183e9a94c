// The boards' order the server's stores keep in memory, at 100,000 players: the player-centred window,
// the top 100, a player's rank, and a new best.

#include <benchmark/benchmark.h>

#include <random>

#include "server/store/Leaderboards.h"

namespace {

using gloom::server::Leaderboards;

constexpr int kPlayers = 100000;

// 100,000 players with scores of a run's usual range (many equal), as the server loads them at start.
Leaderboards& crowd() {
    static Leaderboards boards;
    if (boards.size("up") == 0) {
        std::mt19937 random(3);
        for (int p = 1; p <= kPlayers; ++p) boards.put("up", p, "P" + std::to_string(p), random() % 5000, p);
    }
    return boards;
}

void BM_WindowAroundAPlayer(benchmark::State& state) {
    Leaderboards& boards = crowd();
    std::mt19937 random(5);
    for (auto _ : state) benchmark::DoNotOptimize(boards.around("up", 1 + random() % kPlayers, 10));
}
BENCHMARK(BM_WindowAroundAPlayer);

void BM_Top100(benchmark::State& state) {
    Leaderboards& boards = crowd();
    for (auto _ : state) benchmark::DoNotOptimize(boards.top("up", 100, std::nullopt));
}
BENCHMARK(BM_Top100);

void BM_RankOfAPlayer(benchmark::State& state) {
    Leaderboards& boards = crowd();
    std::mt19937 random(7);
    for (auto _ : state) benchmark::DoNotOptimize(boards.row("up", 1 + random() % kPlayers));
}
BENCHMARK(BM_RankOfAPlayer);

void BM_NewBest(benchmark::State& state) {
    Leaderboards& boards = crowd();
    std::mt19937 random(9);
    std::int64_t reached = kPlayers;
    std::int64_t score = 5000;
    for (auto _ : state) boards.put("up", 1 + random() % kPlayers, "P", ++score, ++reached);
}
BENCHMARK(BM_NewBest);

}  // namespace

BENCHMARK_MAIN();

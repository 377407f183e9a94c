// The services' costs per frame and per write: cached profile reads, durable profile writes on a
// real file, a transaction of three writes, and an idle HTTP poll.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/CurlHttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Settings.h"

namespace {

using namespace gloom;

// A profile file in a fresh folder under /tmp, removed afterwards.
class TempProfile {
public:
    // mkdtemp() writes the folder's final name over the six X's in place, so the name is kept only
    // after it has succeeded.
    TempProfile() {
        std::string pattern = "/tmp/gloomhop-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        store = ProfileStore::open(folder_ + "/profile.db", log);
    }
    // The store is closed before its folder is removed. The error code form keeps a failed removal
    // from throwing out of a destructor.
    ~TempProfile() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Declared before the store, which is opened with it, so it is destroyed after it.
    Log log;
    std::unique_ptr<ProfileStore> store;

private:
    std::string folder_;
};

// Sets 43 values in one transaction, so that preparing a benchmark costs one commit and not 43.
void fillProfile(ProfileStore& store) {
    store.transaction([&] {
        for (int i = 0; i < 40; ++i) store.setInt("P" + std::to_string(i), i % 2);
        store.setInt("Coins", 1234);
        store.setFloat("MaxHeight", 95.6f);
        store.setString("Quests", std::string(2000, 'q'));
    });
}

void BM_ProfileReadInt(benchmark::State& state) {
    TempProfile profile;
    fillProfile(*profile.store);
    // Built outside the loop, so that making the string is not part of the measured read.
    const std::string key = "Coins";
    for (auto _ : state) benchmark::DoNotOptimize(profile.store->getInt(key, 0));
}
BENCHMARK(BM_ProfileReadInt);

void BM_ProfileReadString(benchmark::State& state) {
    TempProfile profile;
    fillProfile(*profile.store);
    const std::string key = "Quests";
    for (auto _ : state) benchmark::DoNotOptimize(profile.store->getString(key, ""));
}
BENCHMARK(BM_ProfileReadString);

// The median and the 99th percentile of single writes, each committed and synced before it returns.
template <class Write>
void timedWrites(benchmark::State& state, Write write) {
    TempProfile profile;
    fillProfile(*profile.store);
    std::vector<double> micros;
    // Raised before each write, so the integer benchmarks store a different value every time.
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        write(*profile.store, ++i);
        // Timed by hand because the library's own figure is an average, in which a few slow syncs
        // would disappear.
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    // With the 2000 iterations set below, the sorted times give index 1000 here and 2000 * 99 /
    // 100 = 1980 for the 99th percentile.
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    // Writes to memory would look very fast and say nothing about durable ones, so the result is
    // marked as an error.
    if (profile.store->inMemory()) state.SkipWithError("the profile fell back to memory");
}

void BM_ProfileDurableWriteInt(benchmark::State& state) {
    timedWrites(state, [](ProfileStore& store, int i) { store.setInt("Coins", i); });
}
BENCHMARK(BM_ProfileDurableWriteInt)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_ProfileDurableWriteString(benchmark::State& state) {
    const std::string text(2000, 'q');
    timedWrites(state, [&](ProfileStore& store, int) { store.setString("Quests", text); });
}
BENCHMARK(BM_ProfileDurableWriteString)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Against the single write above, this shows what two more values cost when all three share a
// commit.
void BM_ProfileTransactionOfThree(benchmark::State& state) {
    timedWrites(state, [](ProfileStore& store, int i) {
        store.transaction([&] {
            store.setInt("Coins", i);
            store.setInt("Keys", i);
            store.setInt("Chest", i);
        });
    });
}
BENCHMARK(BM_ProfileTransactionOfThree)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_ProfileOpen(benchmark::State& state) {
    TempProfile profile;
    fillProfile(*profile.store);
    // Copied before the store is closed, since it cannot be asked afterwards. `profile` itself
    // stays alive to keep the file in place.
    const std::string path = profile.store->path();
    profile.store.reset();
    for (auto _ : state) {
        Log log;
        // The opened store is a temporary, destroyed at the end of the statement, so the figure
        // includes closing it.
        benchmark::DoNotOptimize(ProfileStore::open(path, log));
    }
}
BENCHMARK(BM_ProfileOpen)->Unit(benchmark::kMicrosecond);

// No request is ever made, so this is the price a frame pays for polling when nothing is under
// way.
void BM_HttpPollIdle(benchmark::State& state) {
    Log log;
    CurlHttpClient client(log, CurlHttpClient::optionsFrom(Settings(), ""));
    for (auto _ : state) client.poll();
}
BENCHMARK(BM_HttpPollIdle);

}  // namespace

BENCHMARK_MAIN();

// Progression benchmarks at sizes a player should never meet but the game must survive: the chest
// screen opened with many chests, the quest book screen opened and scrolled with a long book, and run
// frames with a long quest book, while nothing completes and while a quest completes every frame. Each
// reports the objects the screen holds, so the figures show whether the work follows what is on screen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "runtime/GameRuntime.h"
#include "content/screens/ChestScreen.h"
#include "platform/anim/RecordingAudio.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "progression/ChestAwardManager.h"
#include "progression/QuestListManager.h"
#include "progression/Quests.h"

namespace gloom {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A headless launch of the game in `scene` on a fresh profile past its first launch.
struct Launch {
    RecordingAudio audio;
    std::unique_ptr<GameRuntime> runtime;
    Launch(const std::string& scene, std::vector<ProfileSetting> profile) {
        RunOptions o;
        o.headless = true;
        o.seed = 7;
        o.assetsDir = findAssetsDir("", "").string();
        o.today = "2026-01-01";
        o.profileSettings = std::move(profile);
        o.profileSettings.push_back({"FirstTime", ProfileSetting::Kind::Int, "1"});
        o.profileSettings.push_back({"Day", ProfileSetting::Kind::String, "2026-01-01"});  // no award panel
        o.profileSettings.push_back({"Splash", ProfileSetting::Kind::Int, "0"});           // no intro
        runtime = std::make_unique<GameRuntime>(o, audio);
        std::string error;
        runtime->loadFirstScene(scene, error);
        frames(2);
    }
    Engine& engine() { return runtime->engine(); }
    Scene& scene() { return *engine().scene(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(kDt);
    }
};

// A book of `count` height quests; the k-th has the objective `first` + k / 1000 km.
std::string heightBook(int count, float first) {
    Quests book;
    book.kiva.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        book.kiva.push_back(
            {"Quest " + std::to_string(k), "Climb a little", 1, 0, 0, first + static_cast<float>(k) / 1000, false});
    }
    return book.toJson();
}

std::size_t objectsUnder(SceneObject& o) {
    std::size_t n = 1;
    for (Transform* child : o.transform().children()) n += objectsUnder(child->object());
    return n;
}

void BM_OpenChestScreen(benchmark::State& state) {
    Launch home("scene 1", {{"Chest", ProfileSetting::Kind::Int, std::to_string(state.range(0))},
                            {"Keys", ProfileSetting::Kind::Int, "1000000"}});
    SceneObject& canvas = *home.scene().findIncludingInactive("CanvasChest");
    ChestAwardManager& screen = *canvas.getComponent<ChestAwardManager>();
    for (auto _ : state) {
        openChestScreen(screen);
        home.frames(1);
        state.PauseTiming();
        screen.close();
        home.frames(1);
        state.ResumeTiming();
    }
    openChestScreen(screen);
    home.frames(1);
    state.counters["objects"] = static_cast<double>(objectsUnder(canvas));
}
BENCHMARK(BM_OpenChestScreen)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_OpenQuestBook(benchmark::State& state) {
    Launch home("scene 1", {{"Quests", ProfileSetting::Kind::String, heightBook(static_cast<int>(state.range(0)), 1)}});
    SceneObject& screen = *home.scene().findIncludingInactive("QuestListScreen");
    for (auto _ : state) {
        screen.setActive(true);
        home.frames(1);
        state.PauseTiming();
        screen.setActive(false);
        home.frames(1);
        state.ResumeTiming();
    }
    screen.setActive(true);
    home.frames(1);
    state.counters["objects"] = static_cast<double>(objectsUnder(screen));
}
BENCHMARK(BM_OpenQuestBook)->Arg(20)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A frame of the open quest book while its list glides (the user flicked it).
void BM_QuestBookFrameWhileScrolling(benchmark::State& state) {
    Launch home("scene 1", {{"Quests", ProfileSetting::Kind::String, heightBook(static_cast<int>(state.range(0)), 1)}});
    SceneObject& screen = *home.scene().findIncludingInactive("QuestListScreen");
    screen.setActive(true);
    home.frames(1);
    ScrollRect& scroll = *screen.findChild("card")->findChild("scroll")->getComponent<ScrollRect>();
    for (auto _ : state) {
        scroll.setVelocity({0, 6000});
        home.frames(1);
        if (scroll.verticalNormalizedPosition() < 0.01f) scroll.setVerticalNormalizedPosition(1);
    }
    state.counters["objects"] = static_cast<double>(objectsUnder(screen));
}
BENCHMARK(BM_QuestBookFrameWhileScrolling)->Arg(20)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A run frame with a book of open quests far above the player: the book is checked, nothing completes.
void BM_RunFrameWithOpenQuests(benchmark::State& state) {
    Launch run("gameE0", {{"Quests", ProfileSetting::Kind::String, heightBook(static_cast<int>(state.range(0)), 1000)}});
    for (auto _ : state) run.frames(1);
}
BENCHMARK(BM_RunFrameWithOpenQuests)->Arg(20)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Run frames in which a quest of the book completes every frame (a run resumed above all of them): the
// rewards are paid and the book stored with them, at every completion for a short book, at most once
// per second per MiB of text for a long one. 1500 frames (25 s of play) per run of the benchmark, so
// the mean includes the stores; "slowest_ms" is the slowest frame, a store of the whole book.
void BM_RunFramesCompletingQuests(benchmark::State& state) {
    constexpr int kFrames = 1500;
    const std::string book = heightBook(static_cast<int>(state.range(0)), -200);
    double slowest = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Launch run("gameE0", {{"Quests", ProfileSetting::Kind::String, book}});
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            const auto start = std::chrono::steady_clock::now();
            run.frames(1);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            total += ms;
        }
        state.PauseTiming();
        run.runtime.reset();
        state.ResumeTiming();
    }
    state.counters["mean_ms"] = total / (kFrames * static_cast<double>(state.iterations()));
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_RunFramesCompletingQuests)->Arg(20)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

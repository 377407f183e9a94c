// Interface benchmarks: a shop-sized screen laid out, touched and drawn each frame, and many clips
// playing at once.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/anim/Animation.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// A scroll view holding a grid of `items` item buttons, each with an icon, a lock and a price label.
void buildShop(Scene& s, int items) {
    SceneObject& c = s.createObject("Canvas");
    c.addComponent<Canvas>();
    SceneObject& view = c.createChild("View");
    view.addComponent<RectTransform>().stretch();
    view.addComponent<UiImage>();
    auto& scroll = view.addComponent<ScrollRect>();
    SceneObject& content = view.createChild("Content");
    auto& crt = content.addComponent<RectTransform>();
    // Integer division counts the full rows and the + 1 leaves room for a partial one: 31 items
    // give 11 rows, 3300 high, while 30 items also give 11, one row more than they fill. The 300
    // and the 3 must agree with the grid's cell size and column count below.
    crt.set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300.0f * (items / 3 + 1)});
    auto& grid = content.addComponent<GridLayoutGroup>();
    grid.cellSize = {300, 300};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    scroll.content = &crt;
    for (int i = 0; i < items; ++i) {
        SceneObject& item = content.createChild("Item" + std::to_string(i));
        item.addComponent<RectTransform>();
        item.addComponent<UiImage>();
        item.addComponent<Button>();
        for (const char* part : {"Icon", "Lock"}) {
            SceneObject& p = item.createChild(part);
            p.addComponent<RectTransform>().stretch(20);
            p.addComponent<UiImage>();
        }
        SceneObject& price = item.createChild("Price");
        price.addComponent<RectTransform>().stretch(10);
        price.addComponent<Text>().text = std::to_string(i * 50);
    }
}

void BM_ShopFrameWhileDragging(benchmark::State& state) {
    test::SceneHarness h;
    h.load([&](Scene& s) { buildShop(s, static_cast<int>(state.range(0))); });
    // The finger goes down and gets a frame of its own before timing starts. It is never lifted,
    // so every timed frame falls within the same drag.
    h.engine().input().pressFinger(0, {540, 900});
    h.step();
    float y = 900;
    DrawList list;
    for (auto _ : state) {
        // Moves 7 a frame from 900 up to 1502, then jumps back to 900, so the finger's position
        // changes in every frame and stays bounded however many iterations run.
        y = y > 1500 ? 900 : y + 7;
        h.engine().input().moveFinger(0, {540, y});
        h.step(1.0f / 60.0f);
        // The list is shared by all frames and drawing appends to it; without this, items would
        // pile up and the drawItems counter, read after the loop, would no longer be one frame's
        // count.
        list.clear();
        h.scene().system<UiSystem>().appendDrawItems(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["drawItems"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_ShopFrameWhileDragging)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_ClipsPlaying(benchmark::State& state) {
    test::SceneHarness h;
    std::vector<Animation*> anims;
    h.load([&](Scene& s) {
        for (int i = 0; i < state.range(0); ++i) {
            SceneObject& o = s.createObject("Float");
            o.createChild("Body");
            auto& a = o.addComponent<Animation>();
            AnimationClip clip("Float", 1.2f, WrapMode::PingPong);
            // The track finds its target by name, so "Body" has to match the child created above.
            clip.add(AnimationTrack::positionY("Body", AnimationCurve::smoothPoints({{0, 0}, {0.6f, 12}, {1.2f, 0}})));
            clip.add(AnimationTrack::rotationZ("", AnimationCurve::linear(0, -5, 1.2f, 5)));
            a.addClip(std::move(clip));
            anims.push_back(&a);
        }
    });
    // Started once, after loading and outside the timed loop, so the figure covers only the
    // stepping. At 60 steps a second, one 1.2 s pass of a clip takes 72 iterations.
    for (Animation* a : anims) a->play("Float");
    for (auto _ : state) h.step(1.0f / 60.0f);
}
BENCHMARK(BM_ClipsPlaying)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

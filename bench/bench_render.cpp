// Building the world's draw list and stepping particle effects, at the size of a busy run screen.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace gloom {
namespace {

// The scene in h owns the particle systems; effects only points at them, so the pointers hold as
// long as that scene stays loaded.
struct BusyScene {
    test::SceneHarness h{7};
    TextureStore textures;
    std::vector<ParticleSystem*> effects;

    explicit BusyScene(int sprites) {
        // The texture store and the screen size are set before the load, so both are in place when
        // the callback creates its components.
        h.engine().provide(textures);
        h.engine().input().setScreenSize(1080, 1920);
        TextureId sheet = textures.add("sheet", Image(256, 256));
        // One sprite is shared by all the renderers, so they all use the same texture, and the
        // draw list can be compared with batching on and off.
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = sheet;
        sprite->width = sprite->height = 64;
        h.load([&](Scene& s) {
            SceneObject& cam = s.createObject("Main Camera");
            cam.setTag("MainCamera");
            cam.addComponent<Camera>();
            // The values are drawn in a fixed sequence for each sprite: x, y and depth (a braced
            // list is evaluated left to right), then angle, then order. Adding or moving a draw
            // changes the layout, and with it the counts of drawn and culled sprites.
            Random& r = s.random();
            for (int i = 0; i < sprites; ++i) {
                SceneObject& o = s.createObject("Sprite");
                // Most on screen, some above and below it; a few depths and orders.
                o.transform().setPosition(
                    {r.range(-3.0f, 3.0f), r.range(-7.0f, 7.0f), static_cast<float>(r.range(0, 4) * 5)});
                o.transform().setLocalEulerAngles({0, 0, r.range(0.0f, 360.0f)});
                auto& sr = o.addComponent<SpriteRenderer>(sprite);
                sr.sortingOrder = r.range(-2, 3);
            }
            for (int i = 0; i < 3; ++i) {
                SceneObject& o = s.createObject("Effect");
                o.transform().setPosition({static_cast<float>(i - 1), 0, -1});
                auto& ps = o.addComponent<ParticleSystem>();
                ps.main.startLifetime = 1e6f;  // outlives any run of the benchmark
                ps.main.startSpeed = {0.01f, 0.05f};
                ps.main.startSize = {0.05f, 0.2f};
                ps.shape.type = ParticleSystem::ShapeType::Circle;
                // No particles appear by themselves. The emit(200) below is the only source, and
                // with the long lifetime above the number stays the same through the timing.
                ps.emission.rateOverTime = 0;
                ps.colorOverLifetime.enabled = true;
                effects.push_back(&ps);
            }
        });
        for (ParticleSystem* ps : effects) ps->emit(200);
    }
};

void BM_DrawList500SpritesAnd3Effects(benchmark::State& state) {
    BusyScene scene(500);
    RenderSystem& rs = scene.h.scene().system<RenderSystem>();
    // The argument switches batching: 1 is on, 0 is off, over an equally built scene.
    rs.batching = state.range(0) != 0;
    DrawList list;
    list.width = 1080;
    list.height = 1920;
    for (auto _ : state) {
        // Without this the items of earlier iterations would pile up. It also means the "items"
        // counter read after the loop is that of a single build.
        list.clear();
        rs.appendDrawItems(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["drawn"] = rs.lastStats().drawn;
    state.counters["culled"] = rs.lastStats().culled;
}
BENCHMARK(BM_DrawList500SpritesAnd3Effects)->Arg(1)->Arg(0)->ArgName("batching")->Unit(benchmark::kMicrosecond);

void BM_StepThreeEffectsOf200Particles(benchmark::State& state) {
    // No sprites, so the scene holds just the camera and the three effects.
    BusyScene scene(0);
    ParticleSystemsSystem& sys = scene.h.scene().system<ParticleSystemsSystem>();
    for (auto _ : state) sys.step(1.0f / 60, 1.0f / 60);
    // Three effects of 200 should give 600. A smaller figure would mean that particles were lost
    // and the steps measured less work.
    int live = 0;
    for (ParticleSystem* ps : scene.effects) live += ps->particleCount();
    state.counters["particles"] = live;
}
BENCHMARK(BM_StepThreeEffectsOf200Particles)->Unit(benchmark::kMicrosecond);

void BM_VisibilityOf500Sprites(benchmark::State& state) {
    BusyScene scene(500);
    // Collected once before the loop, so the search for the components is not timed.
    std::vector<SpriteRenderer*> sprites = scene.h.scene().findComponents<SpriteRenderer>();
    for (auto _ : state) {
        int seen = 0;
        // The results are summed and the sum is handed to DoNotOptimize, so the compiler cannot
        // drop the calls as unused.
        for (SpriteRenderer* s : sprites) seen += s->isVisible() ? 1 : 0;
        benchmark::DoNotOptimize(seen);
    }
}
BENCHMARK(BM_VisibilityOf500Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

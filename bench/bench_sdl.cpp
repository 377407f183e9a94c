// A typical frame drawn offscreen with SDL's software renderer at the window's default size: a
// gradient background, ~300 textured sprites of mixed sizes with alpha, and 20 labels.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/sdl/OffscreenRenderer.h"

namespace gloom {
namespace {

Image roundSprite(int size) {
    Image image(size, size);
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c) - (c - 1);
            float a = d < 0 ? 1 : (d > 1 ? 0 : 1 - d);
            image.at(x, y) = Rgba8{255, std::uint8_t(200 + x % 50), std::uint8_t(100 + y % 100), std::uint8_t(a * 255)};
        }
    }
    return image;
}

void addQuad(DrawList& list, TextureId tex, float x, float y, float w, float h, Color c) {
    DrawItem item;
    item.texture = tex;
    item.vertices = {
        {{x, y}, {0, 0}, c}, {{x + w, y}, {1, 0}, c}, {{x + w, y + h}, {1, 1}, c}, {{x, y + h}, {0, 1}, c}};
    item.indices = {0, 1, 2, 0, 2, 3};
    list.items.push_back(std::move(item));
}

DrawList typicalFrame(TextureStore& textures) {
    DrawList list;
    list.width = 540;
    list.height = 960;
    TextureId sprite = textures.add("sprite", roundSprite(128));
    TextureId brick = textures.add("brick", Image(64, 32, {230, 230, 230, 255}));
    DrawItem bg;  // the background gradient: one quad with vertex colours
    Color top{0.1f, 0.1f, 0.3f, 1}, bottom{0.5f, 0.2f, 0.5f, 1};
    bg.vertices = {{{0, 0}, {}, top}, {{540, 0}, {}, top}, {{540, 960}, {}, bottom}, {{0, 960}, {}, bottom}};
    bg.indices = {0, 1, 2, 0, 2, 3};
    list.items.push_back(bg);
    for (int i = 0; i < 300; ++i) {
        float x = float((i * 97) % 520), y = float((i * 61) % 940);
        if (i % 3 == 0) {
            addQuad(list, brick, x, y, 96, 48, {0.9f, 0.5f, 0.3f, 1});
        } else {
            float s = 24.0f + float(i % 5) * 12.0f;
            addQuad(list, sprite, x, y, s, s, {1, 1, 1, i % 7 == 0 ? 0.6f : 1.0f});
        }
    }
    for (int i = 0; i < 20; ++i) {
        DrawItem text;
        text.kind = DrawItem::Kind::Text;
        text.text = i % 2 ? "1.25 km" : "Coins " + std::to_string(i * 10);
        text.fontSize = 24.0f + float(i % 3) * 8.0f;
        text.x = 20;
        text.y = 40.0f * float(i);
        text.w = 500;
        text.h = 40;
        text.align = TextAlign::MiddleLeft;
        text.bold = i % 4 == 0;
        list.items.push_back(text);
    }
    return list;
}

void BM_OffscreenTypicalFrame(benchmark::State& state) {
    TextureStore textures;
    DrawList list = typicalFrame(textures);
    OffscreenRenderer renderer;
    renderer.draw(list, textures);  // uploads and text caches warm, as after the first frame
    for (auto _ : state) {
        renderer.draw(list, textures);
        benchmark::ClobberMemory();
    }
    state.SetLabel("540x960, 300 quads, 20 texts");
}
BENCHMARK(BM_OffscreenTypicalFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The worst case for the prepared-sprite copies: every sprite changes size every frame.
void BM_OffscreenEverySpriteResized(benchmark::State& state) {
    TextureStore textures;
    DrawList list = typicalFrame(textures);
    OffscreenRenderer renderer;
    renderer.draw(list, textures);
    float grow = 0;
    for (auto _ : state) {
        grow = grow >= 20 ? 0 : grow + 1;
        for (std::size_t i = 1; i <= 300; ++i) {
            auto& v = list.items[i].vertices;
            float w = (i % 3 == 1 ? 96.0f : 24.0f + float(i % 5) * 12.0f) + grow;
            v[1].position.x = v[2].position.x = v[0].position.x + w;
        }
        renderer.draw(list, textures);
    }
}
BENCHMARK(BM_OffscreenEverySpriteResized)->Unit(benchmark::kMillisecond);

void BM_OffscreenFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        TextureStore textures;
        DrawList list = typicalFrame(textures);
        OffscreenRenderer renderer;
        renderer.draw(list, textures);
    }
}
BENCHMARK(BM_OffscreenFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

// Frames drawn offscreen with SDL's software renderer at the window's default size: a typical one (a
// gradient background, ~300 textured sprites of mixed sizes with alpha, and 20 labels), and the run's
// backdrop (a clear colour and gradient bands, a scrolling layer twice the screen's size, a dimming
// overlay).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/ui/Text.h"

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

// A mostly transparent layer of faint dots, as the run's background layers are.
Image dotLayer(int width, int height) {
    Image image(width, height, {0, 0, 0, 0});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((x * 7 + y * 13) % 23 < 9) image.at(x, y) = Rgba8{150, 130, 255, std::uint8_t(20 + (x + y) % 40)};
        }
    }
    return image;
}

DrawItem pixelQuad(TextureId tex, float x0, float y0, float x1, float y1, Color top, Color bottom) {
    DrawItem item;
    item.texture = tex;
    item.vertices = {
        {{x0, y0}, {0, 0}, top}, {{x1, y0}, {1, 0}, top}, {{x1, y1}, {1, 1}, bottom}, {{x0, y1}, {0, 1}, bottom}};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

void BM_OffscreenRunBackdrop(benchmark::State& state) {
    TextureStore textures;
    TextureId layer = textures.add("layer", dotLayer(256, 853));
    DrawList list;
    list.width = 540;
    list.height = 960;
    OffscreenRenderer renderer;
    float scroll = 0;
    for (auto _ : state) {
        scroll = scroll >= 400 ? 0 : scroll + 1.3f;  // the layer moves with the camera
        list.items.clear();
        // The camera's clear colour and the gradient bands, in one item with shared vertices.
        DrawItem back = pixelQuad(0, 0, 0, 540, 960, {0.1f, 0.1f, 0.2f, 1}, {0.1f, 0.1f, 0.2f, 1});
        const Color stops[3] = {{0.3f, 0.2f, 0.6f, 1}, {0.1f, 0.2f, 0.4f, 1}, {0.0f, 0.0f, 0.1f, 1}};
        for (int i = 0; i < 3; ++i) {
            float y = 960.0f - 480.0f * float(i);
            back.vertices.push_back({{0, y}, {0, 0}, stops[i]});
            back.vertices.push_back({{540, y}, {1, 0}, stops[i]});
        }
        for (int i : {4, 5, 7, 4, 7, 6, 6, 7, 9, 6, 9, 8}) back.indices.push_back(i);
        list.items.push_back(back);
        list.items.push_back(pixelQuad(layer, -18, -400 + scroll, 558, 1520 + scroll, Color::white(), Color::white()));
        const Color dim{0.02f, 0.01f, 0.05f, 0.6f};
        list.items.push_back(pixelQuad(0, 0, 0, 540, 960, dim, dim));
        renderer.draw(list, textures);
        benchmark::ClobberMemory();
    }
    state.SetLabel("540x960, gradient, scrolling layer, overlay");
}
BENCHMARK(BM_OffscreenRunBackdrop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

// A label's fitted size with the game's font: found anew for each text (a counter that changes every
// frame), and kept while nothing it depends on changes (the usual frame).
void BM_FitLabelToNewText(benchmark::State& state) {
    SdlTextMeasurer measurer;
    Text label;
    label.singleLine = true;
    label.fontSize = 60;
    int coins = 0;
    for (auto _ : state) {
        label.text = std::to_string(9990000 + (coins++ % 10000));
        benchmark::DoNotOptimize(label.resolvedFontSize(&measurer, 180, 90, 0.5f));
    }
}
BENCHMARK(BM_FitLabelToNewText)->Unit(benchmark::kMicrosecond);

void BM_FitLabelUnchanged(benchmark::State& state) {
    SdlTextMeasurer measurer;
    Text label;
    label.bestFit = true;
    label.minSize = 18;
    label.maxSize = 30;
    label.text = "Komm morgen wieder, für mehr Münzen!";
    for (auto _ : state) benchmark::DoNotOptimize(label.resolvedFontSize(&measurer, 420, 90, 0.5f));
}
BENCHMARK(BM_FitLabelUnchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloom

BENCHMARK_MAIN();

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/PngFile.h"

namespace gloom {
namespace {

// Colours read back from the software renderer may be off by a step or two of rounding.
void expectNear(Rgba8 got, Rgba8 want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

DrawItem quad(float x, float y, float w, float h, Color color, TextureId texture = 0) {
    DrawItem item;
    item.texture = texture;
    Vec2 p0{x, y}, p1{x + w, y}, p2{x + w, y + h}, p3{x, y + h};
    item.vertices = {{p0, {0, 0}, color}, {p1, {1, 0}, color}, {p2, {1, 1}, color}, {p3, {0, 1}, color}};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

DrawItem text(const std::string& s, float x, float y, float w, float h, TextAlign align, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = s;
    item.fontSize = 40;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.align = align;
    item.color = color;
    item.bold = true;
    return item;
}

// Counts pixels in a column range that differ clearly from the background.
int inkIn(const Image& image, int x0, int x1, int y0, int y1, Rgba8 background) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgba8 p = image.at(x, y);
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 90) ++n;
        }
    }
    return n;
}

class OffscreenRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display of any kind: the software renderer must not need one.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        list.width = 96;
        list.height = 64;
        list.clearColor = {0, 0, 1, 1};
    }
    DrawList list;
    TextureStore textures;
    OffscreenRenderer renderer;
};

TEST_F(OffscreenRendererTest, ColouredTexturedAndBlendedQuads) {
    Image checker(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            checker.at(x, y) = (x < 2) == (y < 2) ? Rgba8{0, 255, 0, 255} : Rgba8{255, 255, 0, 255};
    }
    TextureId tex = textures.add("checker", checker);
    list.items.push_back(quad(4, 4, 20, 20, {1, 0, 0, 1}));
    list.items.push_back(quad(32, 4, 32, 32, Color::white(), tex));
    list.items.push_back(quad(4, 40, 20, 20, {1, 0, 0, 0.5f}));  // half red over the blue background
    DrawItem tinted = quad(70, 40, 20, 20, {1, 0, 0, 1}, tex);   // the vertex colour tints the texture
    list.items.push_back(tinted);

    Image out = renderer.render(list, textures);
    ASSERT_EQ(out.width(), 96);
    ASSERT_EQ(out.height(), 64);
    expectNear(out.at(1, 1), {0, 0, 255, 255});
    expectNear(out.at(14, 14), {255, 0, 0, 255});
    expectNear(out.at(38, 10), {0, 255, 0, 255});    // top-left quarter of the texture
    expectNear(out.at(58, 10), {255, 255, 0, 255});  // top-right quarter
    expectNear(out.at(58, 30), {0, 255, 0, 255});    // bottom-right quarter
    expectNear(out.at(14, 50), {128, 0, 127, 255}, 6);
    expectNear(out.at(73, 43), {0, 0, 0, 255});  // green texel times red tint
    expectNear(out.at(87, 43), {255, 0, 0, 255});
}

TEST_F(OffscreenRendererTest, NonIndexedTrianglesAndEmptyItemsAreSafe) {
    DrawItem tri;
    Color c{0, 1, 0, 1};
    tri.vertices = {{{0, 0}, {}, c}, {{60, 0}, {}, c}, {{0, 60}, {}, c}, {{90, 90}, {}, c}};  // a stray fourth vertex
    list.items.push_back(tri);
    list.items.push_back(DrawItem{});                  // no vertices
    list.items.push_back(quad(0, 0, 10, 10, c, 999));  // unknown texture: drawn with the white fallback image
    Image out = renderer.render(list, textures);
    expectNear(out.at(5, 20), {0, 255, 0, 255});
    expectNear(out.at(80, 60), {0, 0, 255, 255});
}

TEST_F(OffscreenRendererTest, TextFollowsItsAlignment) {
    ASSERT_TRUE(renderer.fontsAvailable());
    list.width = 300;
    list.height = 200;
    const Rgba8 bg{0, 0, 255, 255};
    struct Case {
        TextAlign align;
        float angle;  // a text turned half round sits in the opposite corner of its rect
        bool left, right, top, bottom;
    };
    const Case cases[] = {
        {TextAlign::UpperLeft, 0, true, false, true, false},
        {TextAlign::MiddleCenter, 0, false, false, false, false},
        {TextAlign::LowerRight, 0, false, true, false, true},
        {TextAlign::UpperLeft, 180, false, true, false, true},
        {TextAlign::MiddleCenter, 90, false, false, false, false},
    };
    for (const Case& c : cases) {
        list.items = {text("Hi", 0, 0, 300, 200, c.align, Color::white())};
        list.items[0].angle = c.angle;
        Image out = renderer.render(list, textures);
        bool centreInk = inkIn(out, 100, 200, 50, 150, bg) > 20;
        EXPECT_EQ(inkIn(out, 0, 100, 0, 200, bg) > 20, c.left) << int(c.align) << " " << c.angle;
        EXPECT_EQ(inkIn(out, 200, 300, 0, 200, bg) > 20, c.right) << int(c.align) << " " << c.angle;
        EXPECT_EQ(inkIn(out, 0, 300, 0, 50, bg) > 20, c.top) << int(c.align) << " " << c.angle;
        EXPECT_EQ(inkIn(out, 0, 300, 150, 200, bg) > 20, c.bottom) << int(c.align) << " " << c.angle;
        EXPECT_EQ(centreInk, c.align == TextAlign::MiddleCenter) << int(c.align) << " " << c.angle;
    }
    // A quarter turn stands the line up: taller than wide.
    list.items = {text("Hop hop", 0, 0, 300, 200, TextAlign::MiddleCenter, Color::white())};
    list.items[0].angle = 90;
    Image up = renderer.render(list, textures);
    int x0 = 300, x1 = 0, y0 = 200, y1 = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (inkIn(up, x, x + 1, y, y + 1, bg) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    EXPECT_GT(y1 - y0, 2 * (x1 - x0));
}

TEST_F(OffscreenRendererTest, TextTakesItsColourAndWrapsInNarrowRects) {
    list.width = 200;
    list.height = 200;
    list.items = {text("Hop hop hop hop", 0, 0, 120, 200, TextAlign::UpperLeft, {1, 0, 0, 1})};
    Image out = renderer.render(list, textures);
    // Wrapped to the rect's width: nothing right of it, and more than one line.
    EXPECT_EQ(inkIn(out, 122, 200, 0, 200, {0, 0, 255, 255}), 0);
    EXPECT_GT(inkIn(out, 0, 120, 50, 100, {0, 0, 255, 255}), 20);
    bool sawRed = false;
    for (const Rgba8& p : out.pixels()) sawRed = sawRed || (p.r > 230 && p.g < 30 && p.b < 30);
    EXPECT_TRUE(sawRed);
}

TEST_F(OffscreenRendererTest, ClipRectLimitsTrianglesAndText) {
    DrawItem all = quad(0, 0, 96, 64, {1, 0, 0, 1});
    all.clipX = 10;
    all.clipY = 20;
    all.clipW = 30;
    all.clipH = 15;
    DrawItem words = text("WWWW", 0, 0, 96, 64, TextAlign::MiddleCenter, Color::white());
    words.clipX = 60;
    words.clipY = 0;
    words.clipW = 36;
    words.clipH = 64;
    DrawItem unclipped = quad(0, 60, 4, 4, {0, 1, 0, 1});  // the clip does not leak into later items
    list.items = {all, words, unclipped};
    Image out = renderer.render(list, textures);
    expectNear(out.at(9, 25), {0, 0, 255, 255});
    expectNear(out.at(10, 20), {255, 0, 0, 255});
    expectNear(out.at(39, 34), {255, 0, 0, 255});
    expectNear(out.at(40, 25), {0, 0, 255, 255});
    expectNear(out.at(20, 36), {0, 0, 255, 255});
    expectNear(out.at(1, 62), {0, 255, 0, 255});
    EXPECT_EQ(inkIn(out, 0, 59, 0, 20, {0, 0, 255, 255}), 0);
    EXPECT_EQ(inkIn(out, 0, 59, 36, 60, {0, 0, 255, 255}), 0);
    EXPECT_GT(inkIn(out, 60, 96, 0, 64, {0, 0, 255, 255}), 10);
}

TEST_F(OffscreenRendererTest, RotatedTexturedQuad) {
    TextureId tex = textures.add("plain", Image(8, 8, {255, 255, 255, 255}));
    DrawItem diamond;
    diamond.texture = tex;
    Color c{1, 0.5f, 0, 1};
    diamond.vertices = {{{48, 2}, {0, 0}, c}, {{78, 32}, {1, 0}, c}, {{48, 62}, {1, 1}, c}, {{18, 32}, {0, 1}, c}};
    diamond.indices = {0, 1, 2, 0, 2, 3};
    list.items = {diamond};
    Image out = renderer.render(list, textures);
    expectNear(out.at(48, 32), {255, 128, 0, 255}, 4);
    expectNear(out.at(20, 5), {0, 0, 255, 255});
    expectNear(out.at(76, 60), {0, 0, 255, 255});
}

TEST_F(OffscreenRendererTest, BatchedQuadsKeepTheirOrder) {
    // One item of three quads of the same texture, as the sprite batcher makes them: a red square, a
    // rotated green square over it, then a tinted white square over both.
    TextureId tex = textures.add("plain", Image(4, 4, {255, 255, 255, 255}));
    DrawItem batch = quad(10, 10, 40, 40, {1, 0, 0, 1}, tex);
    Color g{0, 1, 0, 1};
    int base = 4;
    batch.vertices.push_back({{30, 5}, {0, 0}, g});
    batch.vertices.push_back({{55, 30}, {1, 0}, g});
    batch.vertices.push_back({{30, 55}, {1, 1}, g});
    batch.vertices.push_back({{5, 30}, {0, 1}, g});
    for (int i : {0, 1, 2, 0, 2, 3}) batch.indices.push_back(base + i);
    DrawItem top = quad(26, 26, 8, 8, {1, 1, 0, 1}, tex);
    for (const DrawVertex& v : top.vertices) batch.vertices.push_back(v);
    for (int i : top.indices) batch.indices.push_back(8 + i);
    list.items = {batch};
    Image out = renderer.render(list, textures);
    expectNear(out.at(12, 12), {255, 0, 0, 255});    // red corner outside the diamond
    expectNear(out.at(30, 20), {0, 255, 0, 255});    // the diamond is over the red square
    expectNear(out.at(30, 30), {255, 255, 0, 255});  // the last square is over both
    expectNear(out.at(70, 30), {0, 0, 255, 255});
}

TEST_F(OffscreenRendererTest, TexturesUploadOncePerVersion) {
    TextureId tex = textures.add("plain", Image(2, 2, {255, 0, 0, 255}));
    list.items = {quad(0, 0, 96, 64, Color::white(), tex)};
    renderer.draw(list, textures);
    renderer.draw(list, textures);
    EXPECT_EQ(renderer.textureUploads(), 1u);
    textures.add("plain", Image(2, 2, {0, 255, 0, 255}));
    Image out = renderer.render(list, textures);
    EXPECT_EQ(renderer.textureUploads(), 2u);
    expectNear(out.at(40, 30), {0, 255, 0, 255});
}

TEST_F(OffscreenRendererTest, SavesAPngOfTheListSize) {
    list.items = {quad(0, 0, 48, 64, {1, 1, 0, 1})};
    auto path = (std::filesystem::temp_directory_path() / "gloomhop_offscreen_test.png").string();
    ASSERT_TRUE(renderer.savePng(list, textures, path));
    auto loaded = loadPngFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width(), 96);
    EXPECT_EQ(loaded->height(), 64);
    expectNear(loaded->at(10, 10), {255, 255, 0, 255});
    expectNear(loaded->at(80, 10), {0, 0, 255, 255});
    EXPECT_FALSE(loadPngFile(path).has_value());
}

TEST_F(OffscreenRendererTest, FollowsTheListSizeFromFrameToFrame) {
    EXPECT_TRUE(renderer.image().empty());
    list.width = 20;
    list.height = 30;
    EXPECT_EQ(renderer.render(list, textures).width(), 20);
    list.width = 540;
    list.height = 960;
    Image big = renderer.render(list, textures);
    EXPECT_EQ(big.width(), 540);
    EXPECT_EQ(big.height(), 960);
}

TEST_F(OffscreenRendererTest, GradientStripWithSharedVertices) {
    // As the background draws it: a flat clear quad, then two gradient bands sharing their middle row,
    // bottom to top, in one item.
    const Color flat{1, 0, 0, 1}, bottom{0, 0, 0, 1}, middle{0, 1, 0, 1}, top{1, 1, 1, 1};
    DrawItem strip = quad(0, 0, 96, 64, flat);
    for (auto [y, c] : {std::pair{64.0f, bottom}, {32.0f, middle}, {0.0f, top}}) {
        strip.vertices.push_back({{0, y}, {0, 0}, c});
        strip.vertices.push_back({{96, y}, {1, 0}, c});
    }
    for (int i : {4, 5, 7, 4, 7, 6, 6, 7, 9, 6, 9, 8}) strip.indices.push_back(i);
    list.items = {strip};
    Image out = renderer.render(list, textures);
    expectNear(out.at(10, 0), {251, 255, 251, 255}, 6);  // the top row, just below white
    expectNear(out.at(50, 16), {128, 255, 128, 255}, 6);
    expectNear(out.at(80, 32), {0, 251, 0, 255}, 6);
    expectNear(out.at(5, 48), {0, 128, 0, 255}, 6);
    expectNear(out.at(90, 63), {0, 4, 0, 255}, 6);
}

TEST_F(OffscreenRendererTest, WhatOpaqueFillsDoNotFullyCoverStaysVisible) {
    // A red quad first, then what is drawn over it: the red shows at the probe unless fully covered.
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    DrawItem clipped = quad(0, 0, 96, 64, blue);
    clipped.clipX = 0;
    clipped.clipY = 0;
    clipped.clipW = 48;
    clipped.clipH = 64;
    DrawItem topBand = quad(-5, -5, 106, 37, blue), bottomBand = quad(0, 32, 96, 40, blue);
    DrawItem mixed = quad(0, 0, 96, 64, red);  // one item: red, full blue over it, then a green patch
    for (const DrawItem& part : {quad(0, 0, 96, 64, blue), quad(60, 20, 20, 20, {0, 1, 0, 1})}) {
        int base = static_cast<int>(mixed.vertices.size());
        for (const DrawVertex& v : part.vertices) mixed.vertices.push_back(v);
        for (int i : part.indices) mixed.indices.push_back(base + i);
    }
    struct Case {
        const char* name;
        std::vector<DrawItem> over;
        Rgba8 atProbe;  // the colour at (70, 30)
    };
    const Case cases[] = {
        {"full opaque fill", {quad(0, 0, 96, 64, blue)}, {0, 0, 255, 255}},
        {"rows left open", {quad(0, 0, 96, 28, blue)}, {255, 0, 0, 255}},
        {"translucent", {quad(0, 0, 96, 64, {0, 0, 1, 0.5f})}, {128, 0, 127, 255}},
        {"clipped to the left half", {clipped}, {255, 0, 0, 255}},
        {"two bands, a patch between them", {topBand, quad(66, 26, 8, 8, {0, 1, 0, 1}), bottomBand}, {0, 255, 0, 255}},
        {"cover inside one item", {mixed}, {0, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        list.items = {quad(0, 0, 96, 64, red)};
        for (const DrawItem& item : c.over) list.items.push_back(item);
        Image out = renderer.render(list, textures);
        SCOPED_TRACE(c.name);
        expectNear(out.at(70, 30), c.atProbe, 4);
    }
}

TEST_F(OffscreenRendererTest, TrianglesSharingASideAreNotARectangle) {
    // Two triangles on the four corners that share the top side: the middle of the bottom is bare.
    Color c{1, 1, 0, 1};
    DrawItem item = quad(8, 8, 80, 48, c);
    item.indices = {0, 1, 2, 0, 1, 3};
    list.items = {item};
    Image out = renderer.render(list, textures);
    expectNear(out.at(48, 12), {255, 255, 0, 255});
    expectNear(out.at(48, 52), {0, 0, 255, 255});
}

TEST_F(OffscreenRendererTest, LargeScaledLayerPartlyInView) {
    // A background layer far larger than the picture: green above, yellow below, scaled 9.4 times.
    Image halves(32, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) halves.at(x, y) = y < 32 ? Rgba8{0, 255, 0, 255} : Rgba8{255, 255, 0, 255};
    }
    TextureId tex = textures.add("halves", halves);
    list.items = {quad(-100, -250, 300, 600, Color::white(), tex)};
    Image out = renderer.render(list, textures);
    expectNear(out.at(48, 20), {0, 255, 0, 255});
    expectNear(out.at(48, 60), {255, 255, 0, 255});
    expectNear(out.at(0, 0), {0, 255, 0, 255});
    const std::size_t uploads = renderer.textureUploads();
    EXPECT_LE(uploads, 3u);  // the texture and the two tiles in view, not the whole layer
    // Scrolled by whole pixels: the same prepared tiles, moved.
    list.items = {quad(-100, -247, 300, 600, Color::white(), tex)};
    out = renderer.render(list, textures);
    EXPECT_EQ(renderer.textureUploads(), uploads);
    expectNear(out.at(48, 20), {0, 255, 0, 255});
    expectNear(out.at(48, 63), {255, 255, 0, 255});
}

TEST_F(OffscreenRendererTest, LargeTranslucentFillsBlend) {
    list.width = 300;
    list.height = 300;
    DrawItem clipped = quad(0, 0, 300, 300, {0, 1, 0, 0.25f});
    clipped.clipX = 150;
    clipped.clipY = 0;
    clipped.clipW = 150;
    clipped.clipH = 300;
    list.items = {quad(0, 0, 300, 300, {1, 0, 0, 0.5f}), clipped};
    Image out = renderer.render(list, textures);
    expectNear(out.at(10, 10), {128, 0, 127, 255}, 4);
    expectNear(out.at(299, 299), {96, 64, 95, 255}, 4);
    expectNear(out.at(149, 150), {128, 0, 127, 255}, 4);
}

}  // namespace
}  // namespace gloom

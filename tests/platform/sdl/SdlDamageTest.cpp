#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/SdlDamage.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SdlRendererChoice.h"
#include "support/SurfaceTarget.h"

namespace gloom {
namespace {

TEST(RendererChoice, KnowsTheGlDriversThatDrawOnTheCpu) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Mesa X11 Software Rasterizer", true}, Case{"Google SwiftShader", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
          Case{"AMD Radeon RX 6600 (radeonsi)", false}, Case{"", false}}) {
        EXPECT_EQ(sdl::isSoftwareGlRenderer(c.glRenderer), c.software) << c.glRenderer;
    }
}

sdl::ItemMark mark(std::uint64_t digest, int x, int y, int w, int h) {
    return {digest, SDL_Rect{x, y, w, h}};
}

TEST(SdlDamage, AChangedItemDamagesWhereItWasAndWhereItIs) {
    const SDL_Rect viewport{0, 0, 540, 960};
    sdl::SdlDamage damage;
    std::vector<SDL_Rect> rects;
    const std::vector<sdl::ItemMark> first = {mark(1, 0, 0, 540, 960), mark(2, 10, 10, 50, 50),
                                              mark(3, 400, 800, 40, 40)};
    EXPECT_FALSE(damage.damaged(first, 7, viewport, rects)) << "nothing drawn yet: the whole frame";
    damage.drawn(first, 7);

    EXPECT_TRUE(damage.damaged(first, 7, viewport, rects));
    EXPECT_TRUE(rects.empty()) << "the same frame changes nothing";

    std::vector<sdl::ItemMark> moved = first;
    moved[1] = mark(22, 30, 10, 50, 50);  // moved right by 20 pixels
    ASSERT_TRUE(damage.damaged(moved, 7, viewport, rects));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 10);
    EXPECT_EQ(rects[0].w, 70);
    EXPECT_EQ(rects[0].h, 50);

    moved[2] = mark(33, 400, 800, 40, 40);  // changed in place, far from the other
    ASSERT_TRUE(damage.damaged(moved, 7, viewport, rects));
    EXPECT_EQ(rects.size(), 2u);

    struct Whole {
        const char* why;
        std::vector<sdl::ItemMark> marks;
        std::uint64_t key;
    };
    std::vector<sdl::ItemMark> big = first;
    big[1] = mark(9, 0, 0, 540, 600);
    for (const Whole& w : {Whole{"an item fewer", {first[0], first[1]}, 7}, Whole{"another key", first, 8},
                           Whole{"most of the screen changed", big, 7}}) {
        EXPECT_FALSE(damage.damaged(w.marks, w.key, viewport, rects)) << w.why;
    }
    damage.forget();
    EXPECT_FALSE(damage.damaged(first, 7, viewport, rects)) << "forgotten";
}

TEST(SdlDamage, NearbyPartsMergeAndTooManyBecomeOne) {
    std::vector<SDL_Rect> rects;
    sdl::addDamage(rects, {0, 0, 10, 10});
    sdl::addDamage(rects, {14, 0, 10, 10});  // within a few pixels
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].w, 24);
    sdl::addDamage(rects, {0, 0, 0, 5});  // empty
    EXPECT_EQ(rects.size(), 1u);
    for (int i = 1; i <= sdl::SdlDamage::kMaxRects; ++i) sdl::addDamage(rects, {i * 60, i * 60, 10, 10});
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, 0);
    EXPECT_EQ(rects[0].x + rects[0].w, sdl::SdlDamage::kMaxRects * 60 + 10);
}

using test::SurfaceTarget;

DrawItem quad(float x, float y, float w, float h, Color color) {
    DrawItem item;
    item.vertices = {
        {{x, y}, {}, color}, {{x + w, y}, {}, color}, {{x + w, y + h}, {}, color}, {{x, y + h}, {}, color}};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}

DrawItem label(const std::string& s, float x, float y, float w, float h) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = s;
    item.fontSize = 24;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.color = {1, 1, 1, 1};
    return item;
}

TEST(SdlDrawerChanges, DrawingOnlyWhatChangedGivesThePictureOfDrawingWhole) {
    const int w = 200, h = 300;
    DrawList list;
    list.width = w;
    list.height = h;
    list.clearColor = {0.1f, 0.1f, 0.2f, 1};
    list.items = {quad(0, 0, 200, 150, {0.3f, 0.2f, 0.5f, 1}), quad(20, 20, 40, 40, {1, 0, 0, 1}),
                  label("Score 12", 0, 200, 200, 40), quad(0, 0, 200, 300, {0, 0, 0, 0.3f})};
    // Each step changes the frame before it; the last ones change the number of items.
    std::vector<std::function<void(DrawList&)>> steps = {
        [](DrawList& l) {
            l.items[1] = quad(26, 22, 40, 40, {1, 0, 0, 1});
        },
        [](DrawList& l) { l.items[2].text = "Score 1234567"; },
        [](DrawList& l) { l.items[2].text = "Score 9"; },
        [](DrawList& l) { l.items[3].vertices[0].color.a = 0.5f; },
        [](DrawList& l) {
            l.items[1].clipX = 0;
            l.items[1].clipY = 0;
            l.items[1].clipW = 40;
            l.items[1].clipH = 40;
        },
        [](DrawList&) {},
        [](DrawList& l) { l.items.pop_back(); },
        [](DrawList& l) {
            l.items.push_back(quad(150, 250, 30, 30, {0, 1, 0, 1}));
        },
    };
    SurfaceTarget kept(w, h);
    TextureStore textures;
    kept.draw(list, textures, true);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i](list);
        SurfaceTarget fresh(w, h);
        EXPECT_EQ(kept.draw(list, textures, true), fresh.draw(list, textures, false)) << "after step " << i;
    }
}

// A textured quad of a whole texture, tinted.
DrawItem sprite(TextureId texture, float x, float y, float w, float h, Color tint) {
    DrawItem item = quad(x, y, w, h, tint);
    item.texture = texture;
    item.vertices[1].uv = {1, 0};
    item.vertices[2].uv = {1, 1};
    item.vertices[3].uv = {0, 1};
    return item;
}

// A soft round spot: its edge has every alpha, so any other sampling or placement shows.
Image spot() {
    Image image(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
            const auto a = static_cast<unsigned char>(std::clamp(16.0f - d, 0.0f, 1.0f) * 255.0f);
            image.at(x, y) = {250, 120, 140, a};
        }
    }
    return image;
}

// The first frame of a screen prepares many scaled sprites and makes many fill colours at once; what
// it shows must not depend on how much was prepared before, or a target that keeps its pixels would
// keep the first frame's in the parts that do not change.
TEST(SdlDrawerChanges, AFramesPictureDoesNotDependOnWhatTheDrawerHeldBefore) {
    const int w = 540, h = 960;
    TextureStore textures;
    const TextureId texture = textures.add("spot", spot());
    DrawList list;
    list.width = w;
    list.height = h;
    list.clearColor = {0.1f, 0.07f, 0.26f, 1};
    for (int i = 0; i < 8; ++i) {  // more pixels to prepare than a frame's share once was
        list.items.push_back(
            sprite(texture, 0, 120.0f * float(i) + 0.5f, 540, 400, {1, 1, 1, 0.5f + 0.05f * float(i)}));
    }
    for (int i = 0; i < 6; ++i) {  // more new fill colours than a frame once made
        list.items.push_back(quad(0, 150.0f * float(i), 540, 300, {0.1f * float(i), 0.05f, 0.3f, 0.4f}));
    }
    list.items.push_back(sprite(texture, 280, 612.5f, 170, 65, {0.98f, 0.45f, 0.55f, 1}));

    // Counted, not listed: a picture this size has half a million pixels.
    auto differing = [](const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        std::size_t n = a.size() == b.size() ? 0 : a.size() + b.size();
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
        return n;
    };
    SurfaceTarget drawer(w, h);
    const std::vector<Uint32> first = drawer.draw(list, textures, false);
    EXPECT_EQ(differing(first, drawer.draw(list, textures, false)), 0u) << "drawn again by the same drawer";
    SurfaceTarget partly(w, h);
    partly.draw(list, textures, true);
    list.items.back().vertices[0].position.x -= 1;  // one small change: only its part is drawn again
    SurfaceTarget fresh(w, h);
    EXPECT_EQ(differing(partly.draw(list, textures, true), fresh.draw(list, textures, false)), 0u);
}

}  // namespace
}  // namespace gloom

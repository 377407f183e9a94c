/*
 * Checks that SdlTextMeasurer predicts the size of text as OffscreenRenderer draws it, that sizes
 * round to whole pixels, and that measuring works from several threads at once. The main test
 * measures a string, renders the same string into an image, finds the box of bright pixels with
 * inkOf() and compares the two. Tests that need the real font skip themselves when it cannot be
 * opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace gloom {
namespace {

// The box starts inside out, with huge minimums and maximums of -1, so the first bright pixel sets
// all four sides. An image without ink leaves x1 at -1, which is what any() tests.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool any() const { return x1 >= 0; }
};

Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The text is drawn white, so red alone tells ink from background; faint edge pixels
            // below 60 do not count.
            if (image.at(x, y).r < 60) continue;
            ink.x0 = std::min(ink.x0, x);
            ink.y0 = std::min(ink.y0, y);
            // The far sides are exclusive, so x1 - x0 is a width: ink in columns 10 to 12 gives 13
            // - 10 = 3.
            ink.x1 = std::max(ink.x1, x + 1);
            ink.y1 = std::max(ink.y1, y + 1);
        }
    }
    return ink;
}

// The measured size is where the drawer puts the text's ink: the measurer and the drawer break lines
// alike, so a wrapped label's measured height holds all of its drawn lines.
TEST(SdlTextMeasurer, MeasuresWhatTheDrawerDraws) {
    SdlTextMeasurer measurer;
    OffscreenRenderer renderer;
    if (!measurer.available() || !renderer.fontsAvailable()) GTEST_SKIP() << "the game's font is not installed";
    struct Case {
        std::string text;
        float size, wrap;
        bool bold;
        int lines;
    };
    for (const Case& c :
         {Case{"12.34 km", 40, 0, true, 1}, Case{"Coins 9999999", 27, 0, false, 1},
          Case{"One Kilometre Club", 30, 200, true, 3}, Case{"Komm morgen wieder, für mehr!", 24, 150, false, 4},
          Case{"Ligne un\nLigne deux", 20, 0, false, 2}, Case{"Supercalifragilistic", 30, 120, true, 3},
          Case{"Ó Ñ ç é", 36, 0, false, 1}}) {
        const Vec2 m = measurer.measure(c.text, c.size, c.bold, c.wrap);
        DrawList list;
        list.width = 400;
        list.height = 300;
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.text = c.text;
        item.fontSize = c.size;
        item.bold = c.bold;
        item.x = 10;
        item.y = 10;
        // A wrap of 0 means no wrapping; the item then gets 380 pixels, which is the list's 400
        // less a margin of 10 on both sides.
        item.w = c.wrap > 0 ? c.wrap : 380;
        item.h = 280;
        item.align = TextAlign::UpperLeft;
        item.color = {1, 1, 1, 1};
        list.items.push_back(item);
        TextureStore textures;
        const Ink ink = inkOf(renderer.render(list, textures));
        ASSERT_TRUE(ink.any()) << c.text;
        // The item starts at (10, 10), so taking 10 off the ink's far side gives the extent to
        // hold against the measured one, with a pixel to spare.
        EXPECT_LE(ink.x1 - 10, m.x + 1) << c.text;
        EXPECT_LE(ink.y1 - 10, m.y + 1) << c.text;
        // Ink may be narrower than the measured width by up to 0.35 of the font size, which is 14
        // pixels at size 40.
        EXPECT_GE(ink.x1 - ink.x0, m.x - c.size * 0.35f) << c.text << ": the width is the text's, not more";
        // Lines are about 1.16 times the size apart.
        EXPECT_NEAR(m.y, c.lines * c.size * 1.164f, c.size * 0.2f) << c.text;
        if (c.wrap > 0) {
            EXPECT_LE(m.x, c.wrap) << c.text;
        }
    }
}

TEST(SdlTextMeasurer, RoundsToTheDrawnPixelSizeAndGrowsWithIt) {
    SdlTextMeasurer measurer;
    if (!measurer.available()) GTEST_SKIP() << "the game's font is not installed";
    const std::string s = "Daily award!";
    // Both sizes round to 20 pixels, so the widths must be exactly equal.
    EXPECT_EQ(measurer.measure(s, 20.4f, false, 0).x, measurer.measure(s, 20, false, 0).x);
    EXPECT_LT(measurer.measure(s, 20, false, 0).x, measurer.measure(s, 21, false, 0).x);
    EXPECT_LT(measurer.measure(s, 20, false, 0).x, measurer.measure(s, 20, true, 0).x) << "bold is wider";
    EXPECT_GT(measurer.measure("", 20, false, 0).y, 0) << "an empty label still has a line";
    SdlTextMeasurer missing(FontPaths{"/nonexistent/regular.ttf", "/nonexistent/bold.ttf"});
    EXPECT_FALSE(missing.available());
    // With no font to open, measuring gives a width of 0 instead of failing.
    EXPECT_EQ(missing.measure(s, 20, false, 0).x, 0);
}

TEST(SdlTextMeasurer, MeasurersOnManyThreadsAtOnceMeasureAsOneDoes) {
    // The server's replay checkers start runtimes, each with a measurer of its own, on several threads;
    // SDL_ttf's one library is shared by all of them.
    SdlTextMeasurer alone;
    if (!alone.available()) GTEST_SKIP() << "the game's font is not installed";
    const Vec2 expected = alone.measure("Climb above 0.5 km", 37, true, 300);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    std::latch together(8);  // every thread starts SDL_ttf and opens its faces at the same moment
    for (int t = 0; t < 8; ++t) {
        // t is copied because the loop changes it while threads run; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            together.arrive_and_wait();
            for (int round = 0; round < 12; ++round) {
                SdlTextMeasurer measurer;
                // The step differs by thread, so they ask for different sizes at the same time:
                // thread 0 takes 10, 13, 16 and on, thread 7 takes 10, 20, 30.
                for (int size = 10; size < 40; size += 3 + t)
                    measurer.measure("Gloomhop", static_cast<float>(size), true, 0);
                const Vec2 got = measurer.measure("Climb above 0.5 km", 37, true, 300);
                // Mismatches are counted in an atomic and judged once, after all threads have been
                // joined.
                if (got.x != expected.x || got.y != expected.y) ++wrong;
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace gloom

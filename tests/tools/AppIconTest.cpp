/*
 * Checks the icon tool at two levels: drawOver's blending and clipping on tiny images with known
 * results, then the finished icon by sampling a few telling pixels at a small and a large size.
 */
#include <gtest/gtest.h>

#include "tools/AppIcon.h"

namespace gloom {
namespace {

TEST(AppIcon, DrawOverMixesStraightAlpha) {
    struct Case {
        const char* what;
        Rgba8 base, top, result;
    };
    // Colours are not premultiplied. In half over half, alpha is 128 + 128 x 127/255, about 192;
    // red is 255 x 128/192 = 170, and blue gets the remaining third, 85.
    const Case cases[] = {
        {"opaque over anything", {10, 20, 30, 255}, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {"clear over anything", {10, 20, 30, 255}, {200, 100, 50, 0}, {10, 20, 30, 255}},
        {"anything over clear", {0, 0, 0, 0}, {200, 100, 50, 128}, {200, 100, 50, 128}},  // no dark fringe
        {"half over opaque", {0, 0, 0, 255}, {255, 255, 255, 128}, {128, 128, 128, 255}},
        {"half over half", {0, 0, 255, 128}, {255, 0, 0, 128}, {170, 0, 85, 192}},
        {"clear over clear", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Image base(1, 1, c.base);
        AppIcon::drawOver(base, Image(1, 1, c.top), 0, 0);
        const Rgba8 got = base.at(0, 0);
        // A difference of 1 per channel is allowed for rounding.
        for (auto [have, want] :
             {std::pair{got.r, c.result.r}, {got.g, c.result.g}, {got.b, c.result.b}, {got.a, c.result.a}})
            EXPECT_NEAR(have, want, 1) << c.what;
    }
}

TEST(AppIcon, DrawOverKeepsToTheBase) {
    Image base(3, 3, {0, 0, 0, 255});
    // The 2x2 image covers x 2 to 3 and y -1 to 0, so (2, 0) is the one pixel inside the base.
    AppIcon::drawOver(base, Image(2, 2, {255, 255, 255, 255}), 2, -1);  // hangs over the top right corner
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) EXPECT_EQ(base.at(x, y).r, x == 2 && y == 0 ? 255 : 0) << x << "," << y;
    }
}

TEST(AppIcon, ATileWithTheBlobInItsMiddle) {
    for (int size : {48, 256}) {
        const Image icon = AppIcon::paint(size);
        ASSERT_EQ(icon.width(), size);
        ASSERT_EQ(icon.height(), size);
        EXPECT_EQ(icon.at(0, 0).a, 0) << "the tile's rounded corner";
        EXPECT_EQ(icon.at(size - 1, 0).a, 0);
        // Samples a little above the centre: (24, 19) at size 48.
        const Rgba8 middle = icon.at(size / 2, size * 2 / 5);
        EXPECT_EQ(middle.a, 255);
        EXPECT_GT(middle.g, middle.r) << "the mint blob, not the purple tile";
    }
}

}  // namespace
}  // namespace gloom

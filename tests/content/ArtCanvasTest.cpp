#include <gtest/gtest.h>

#include "content/art/ArtCanvas.h"

namespace gloom {
namespace {

TEST(ArtCanvasTest, FilledCircleIsAntiAliased) {
    ArtCanvas c(100, 100);  // one unit per pixel
    c.fill(ArtShape::circle({50, 50}, 20.5f), Color{1, 0, 0, 1});
    Image img = c.toImage();
    EXPECT_EQ(img.at(50, 50), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(img.at(50, 75).a, 0);
    int partial = 0;
    for (int x = 0; x < 100; ++x) {
        std::uint8_t a = img.at(x, 50).a;
        partial += a > 10 && a < 245 ? 1 : 0;
    }
    EXPECT_EQ(partial, 2);                   // one soft pixel at each edge along a row
    EXPECT_EQ(img.at(50, 73).r, 255);        // the edge colour spreads into the clear area (no dark fringes)
    EXPECT_NEAR(img.at(29, 50).a, 128, 40);  // the pixel the edge runs through is half covered
}

TEST(ArtCanvasTest, CombinationsGradientsAndErasing) {
    ArtCanvas c(200, 100, 100);  // two pixels per unit
    EXPECT_FLOAT_EQ(c.height(), 50);
    ArtShape ring = ArtShape::circle({25, 25}, 20) - ArtShape::circle({25, 25}, 10);
    c.fill(ring, ArtPaint::linear({0, 0}, Color{0, 0, 1, 1}, {0, 50}, Color{0, 1, 0, 1}));
    Image img = c.toImage();
    EXPECT_EQ(img.at(50, 50).a, 0);  // the hole
    Rgba8 top = img.at(50, 14), bottom = img.at(50, 86);
    EXPECT_GT(top.b, top.g);
    EXPECT_GT(bottom.g, bottom.b);
    c.erase(ArtShape::roundedRect({25, 25}, {25, 4}, 0));
    img = c.toImage();
    EXPECT_EQ(img.at(20, 50).a, 0);
    EXPECT_EQ(img.at(50, 14).a, 255);
}

TEST(ArtCanvasTest, ShadowsAreSoftAndClippedFillsStayInside) {
    ArtCanvas c(100, 100);
    c.shadow(ArtShape::circle({50, 50}, 20), Color{0, 0, 0, 1}, 6, {0, 5});
    Image img = c.toImage();
    EXPECT_GT(img.at(50, 55).a, 250);  // inside, moved down
    EXPECT_GT(img.at(50, 77).a, 20);   // fades out past the edge
    EXPECT_LT(img.at(50, 77).a, 230);
    EXPECT_EQ(img.at(50, 90).a, 0);
    ArtCanvas d(100, 100);
    d.fillClipped(ArtShape::roundedRect({50, 50}, {50, 50}, 0), Color{1, 1, 1, 1}, ArtShape::ellipse({50, 50}, 30, 10));
    img = d.toImage();
    EXPECT_EQ(img.at(50, 50).a, 255);
    EXPECT_EQ(img.at(50, 70).a, 0);
    EXPECT_EQ(img.at(85, 50).a, 0);
}

}  // namespace
}  // namespace gloom

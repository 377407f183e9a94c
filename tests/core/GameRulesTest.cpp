/*
 * Checks the rounding and number-to-text functions behind the labels, with tables of inputs and
 * exact expected results. The height labels combine both: a height is rounded to a whole unit,
 * halves to even, then divided by 100 and printed without trailing zeros.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GameRules.h"

namespace gloom {
namespace {

// 0.49999997f is the float just below 0.5; adding 0.5 to it in float gives 1, so rounding by
// add-and-floor would fail that row.
TEST(GameRulesTest, RoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float in, out;
    };
    for (Case c : {Case{12.4f, 12},
                   {12.5f, 12},
                   {13.5f, 14},
                   {-0.5f, -0.0f},
                   {-1.5f, -2},
                   {2.5f, 2},
                   {95.6f, 96},
                   {0.49999997f, 0}}) {
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
    }
}

// Seven significant digits are kept, so 0.12f widened to double still prints as 0.12, and 12345678
// becomes 12345680.
TEST(GameRulesTest, FormatsNumbersAsThePlayerReadsThem) {
    struct Case {
        double in;
        const char* out;
    };
    for (Case c : {Case{3.5, "3.5"},
                   {0.12f, "0.12"},
                   {4, "4"},
                   {-25, "-25"},
                   {0.96f, "0.96"},
                   {1.07f, "1.07"},
                   {2.8f, "2.8"},
                   {0, "0"},
                   {-0.0, "0"},
                   {-0.1f * 100, "-10"},
                   {0.02f * 100, "2"},
                   {1234567.0, "1234567"},
                   {12345678.0, "12345680"},
                   {0.0001, "0.0001"},
                   {1.0 / 3, "0.3333333"},
                   {9.99999951, "10"},
                   {0.14285715f, "0.1428571"},
                   {1e-7, "0.0000001"}}) {
        EXPECT_EQ(formatDecimal(c.in), c.out) << c.in;
    }
}

TEST(GameRulesTest, HeightLabelInKm) {
    struct Case {
        float y;
        const char* label;
    };
    // 12.5 rounds to 12 and gives 0.12, while 13.5 rounds to 14 and gives 0.14. Heights below zero
    // show as 0.
    for (Case c : {Case{-3, "0 km"},
                   {0, "0 km"},
                   {0.4f, "0 km"},
                   {12.4f, "0.12 km"},
                   {12.5f, "0.12 km"},
                   {13.5f, "0.14 km"},
                   {95.6f, "0.96 km"},
                   {107, "1.07 km"},
                   {50, "0.5 km"},
                   {1234.5f, "12.34 km"}}) {
        EXPECT_EQ(heightLabel(c.y), c.label) << c.y;
    }
    // The result height keeps negative heights.
    EXPECT_EQ(resultHeightLabel(-8.6f), "-0.09 km");
    EXPECT_EQ(resultHeightLabel(95.6f), "0.96 km");
}

// Widening 0.3f gives about 0.300000012, which differs from the double 0.3, so a plain cast would
// fail here. Infinity gives 0.
TEST(GameRulesTest, ShortestFloatReadsBackTheSameFloat) {
    EXPECT_EQ(shortestFloat(0.3f), 0.3);
    EXPECT_EQ(shortestFloat(95.6f), 95.6);
    EXPECT_EQ(shortestFloat(-0.25f), -0.25);
    EXPECT_EQ(shortestFloat(std::numeric_limits<float>::infinity()), 0.0);
}

}  // namespace
}  // namespace gloom

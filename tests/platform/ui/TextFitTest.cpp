#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/DrawList.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "UiFixture.h"

namespace gloom {
namespace {

using test::UiFixture;

// A measurer with simple, exact metrics: every letter is half the pixel size wide, a line is the
// pixel size high, lines break at spaces. It counts its calls and notes the sizes it was asked for.
class GridMeasurer final : public TextMeasurer {
public:
    mutable int calls = 0;
    mutable float lastSize = 0;
    Vec2 measure(const std::string& text, float fontSize, bool, float wrapWidth) const override {
        ++calls;
        lastSize = fontSize;
        const float size = std::round(fontSize), letter = size * 0.5f;
        float widest = 0, line = 0;
        int lines = 1;
        std::size_t i = 0;
        while (i <= text.size()) {
            std::size_t space = text.find(' ', i);
            if (space == std::string::npos) space = text.size();
            const float word = float(space - i) * letter;
            const float joined = line > 0 ? line + letter + word : word;
            if (wrapWidth > 0 && line > 0 && joined > std::floor(wrapWidth + 1e-3f)) {
                widest = std::max(widest, line);
                ++lines;
                line = word;
            } else {
                line = joined;
            }
            i = space + 1;
        }
        return {std::max(widest, line), lines * size};
    }
};

struct FitCase {
    const char* what;
    std::string text;
    bool bestFit, singleLine;
    float fontSize, minSize, maxSize, width, height, scale;
    float want;  // canvas units
};

TEST(TextFit, SizesAreTheLargestThatFitAtTheDrawnPixelSize) {
    GridMeasurer m;
    for (const FitCase& c : {
             // 10 letters: a size s is 5 s units wide.
             FitCase{"fixed size stays", "0123456789", false, false, 40, 10, 80, 100, 50, 1, 40},
             FitCase{"one line shrinks to the width", "0123456789", false, true, 40, 10, 80, 100, 50, 1, 20},
             FitCase{"one line keeps a size that fits", "0123456789", false, true, 16, 10, 80, 100, 50, 1, 16},
             FitCase{"one line shrinks to the height", "0123", false, true, 60, 10, 80, 1000, 30, 1, 30},
             FitCase{"one line never below its minimum", "0123456789", false, true, 40, 25, 80, 100, 50, 1, 25},
             FitCase{"best fit on one line starts at its maximum", "01234", true, true, 10, 10, 80, 1000, 60, 1, 60},
             // Best fit may wrap: "aaaa bbbb" at 40 is two lines of 80 wide in 100 x 80.
             FitCase{"best fit wraps when it may", "aaaa bbbb", true, false, 40, 10, 80, 100, 80, 1, 40},
             FitCase{"best fit on one line may not wrap", "aaaa bbbb", true, true, 40, 10, 80, 100, 80, 1, 22},
             // Half scale: 41 units are drawn at 21 pixels (rounded up), which would be 105 units wide.
             FitCase{"measured at the drawn pixel size", "0123456789", false, true, 41, 10, 80, 204, 100, 0.5f, 40},
         }) {
        Text t;
        t.text = c.text;
        t.bestFit = c.bestFit;
        t.singleLine = c.singleLine;
        t.fontSize = c.fontSize;
        t.minSize = c.minSize;
        t.maxSize = c.maxSize;
        EXPECT_FLOAT_EQ(t.resolvedFontSize(&m, c.width, c.height, c.scale), c.want) << c.what;
        if ((c.bestFit || c.singleLine) && c.want > c.minSize) {  // fitted, not stopped at the minimum
            const Vec2 drawn = t.drawnSize(&m, c.width, c.height, c.scale);
            EXPECT_LE(drawn.x, c.width + 1e-3f) << c.what;
            EXPECT_LE(drawn.y, c.height + 1e-3f) << c.what;
        }
    }
}

TEST(TextFit, AResolvedSizeIsKeptUntilWhatItDependsOnChanges) {
    GridMeasurer m;
    Text t;
    t.text = "0123456789";
    t.singleLine = true;
    t.fontSize = 40;
    const float first = t.resolvedFontSize(&m, 100, 50);
    const int calls = m.calls;
    EXPECT_FLOAT_EQ(t.resolvedFontSize(&m, 100, 50), first);
    EXPECT_EQ(m.calls, calls) << "the same label in the same rect is not measured again";
    t.text = "01234";
    EXPECT_FLOAT_EQ(t.resolvedFontSize(&m, 100, 50), 40);
    EXPECT_GT(m.calls, calls);
}

TEST_F(UiFixture, ASingleLineLabelIsDrawnUnbrokenAtItsFittedPixelSize) {
    GridMeasurer m;
    h.engine().provide<TextMeasurer>(m);
    build(
        [&](Scene&, SceneObject& c) {
            auto& t = box(c, "Price", {540, 960}, {200, 100}).object().addComponent<Text>();
            t.text = "9999999 coins";  // 13 letters: 6.5 s units wide
            t.fontSize = 60;
            t.singleLine = true;
        },
        540, 960);
    DrawList list;
    ui().appendDrawItems(list);
    ASSERT_EQ(list.items.size(), 1u);
    const DrawItem& item = list.items[0];
    EXPECT_FALSE(item.wrap);
    // 100 pixels wide on screen: 15 pixels (97.5 wide) is the largest whole size that fits.
    EXPECT_FLOAT_EQ(item.fontSize, 15);
    EXPECT_LE(m.measure(item.text, item.fontSize, false, 0).x, item.w);
}

}  // namespace
}  // namespace gloom

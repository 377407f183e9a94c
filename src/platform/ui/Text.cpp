/*
 * Turns a label's string into one text draw item, choosing the font size on the way. Text is
 * measured in whole backend pixels: a size in canvas units is scaled and rounded by pixelSize, and
 * measured results are divided by the scale again. The size search in resolvedFontSize tries sizes
 * through fits and keeps its last answer in resolved_. Drawing, drawnSize and preferredSize all
 * take their size from it, so they agree whenever they pass the same rect and scale.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"

namespace gloom {

namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte accented letter
// counts once.
int codepoints(const std::string& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from; i < to; ++i) n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// A rough layout: average glyph widths, greedy word wrap, 1.2 line height.
Vec2 estimate(const std::string& text, float size, bool bold, float wrapWidth) {
    const float glyph = size * (bold ? 0.6f : 0.55f);
    const float lineHeight = size * 1.2f;
    float widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The `<=` gives an empty string one line and makes a trailing newline open another: "a\n"
    // counts as two lines.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        float w = codepoints(text, start, end) * glyph;
        if (wrapWidth > 0 && w > wrapWidth) {
            // Break at spaces, as many words per line as fit.
            float line = 0;
            int count = 1;
            std::size_t i = start;
            while (i < end) {
                std::size_t space = text.find(' ', i);
                // The next space may lie beyond this paragraph's newline, so the word is cut off
                // at `end`.
                if (space == std::string::npos || space > end) space = end;
                float word = codepoints(text, i, space) * glyph;
                // The extra glyph is the space before the word. At size 10, not bold, a glyph is
                // 5.5 wide: "aaa bbb" wrapped at 30 needs 16.5 + 5.5 + 16.5 = 38.5, so it takes
                // two lines, the widest 16.5.
                float needed = line > 0 ? line + glyph + word : word;
                // A word wider than the wrap width stays whole on a line of its own, so the
                // reported width can exceed wrapWidth.
                if (line > 0 && needed > wrapWidth) {
                    widest = std::max(widest, line);
                    ++count;
                    line = word;
                } else {
                    line = needed;
                }
                i = space + 1;
            }
            widest = std::max(widest, line);
            lines += count;
        } else {
            widest = std::max(widest, w);
            ++lines;
        }
        start = end + 1;
    }
    return {widest, std::max(lines, 1) * lineHeight};
}

}  // namespace

Vec2 Text::measure(const TextMeasurer* measurer, const std::string& s, float size, bool isBold, float wrapWidth) {
    if (measurer) return measurer->measure(s, size, isBold, wrapWidth);
    return estimate(s, size, isBold, wrapWidth);
}

namespace {

// The pixel size the backend draws a size of `size` canvas units at.
float pixelSize(float size, float pixelScale) {
    // A size of 10.4 at scale 1.5 is 15.6 and becomes 16; tiny labels stop at one pixel.
    return std::max(1.0f, std::round(size * pixelScale));
}

// Tolerance in pixels for rounding errors in measured sizes.
constexpr float kSlack = 0.01f;

}  // namespace

bool Text::fits(const TextMeasurer* measurer, float size, float width, float height, float pixelScale) const {
    const float w = width * pixelScale, h = height * pixelScale;
    const Vec2 m = measure(measurer, text, pixelSize(size, pixelScale), bold, singleLine ? 0 : w);
    return m.x <= std::floor(w + 1e-3f) + kSlack && m.y <= h + kSlack;
}

float Text::resolvedFontSize(const TextMeasurer* measurer, float width, float height, float pixelScale) const {
    if (!bestFit && !singleLine) return fontSize;
    if (pixelScale <= 0) pixelScale = 1;
    Resolved& r = resolved_;
    // The key holds each input the search reads. An input added to the search must be added here,
    // to Resolved and to the assignment below in member order, or an outdated size is returned.
    if (r.measurer == measurer && r.text == text && r.width == width && r.height == height && r.scale == pixelScale &&
        r.fontSize == fontSize && r.minSize == minSize && r.maxSize == maxSize && r.bold == bold &&
        r.bestFit == bestFit && r.singleLine == singleLine) {
        return r.size;
    }
    const float lo = std::min(minSize, maxSize);
    // Without best fit the search starts at fontSize, raised to the lower limit if it is smaller.
    const float top = bestFit ? std::max(minSize, maxSize) : std::max(fontSize, lo);
    // Whole sizes: the largest that fits, found by halving (a smaller size fits whenever a larger one
    // does, give or take a pixel of hinting, so the answer is checked and walked down if need be).
    float size = lo;
    if (fits(measurer, std::floor(top), width, height, pixelScale)) {
        size = std::floor(top);
    } else {
        float good = std::ceil(lo), bad = std::floor(top);
        // `bad` is known not to fit, while `good` starts untested at the lower limit, hence the
        // walk down afterwards. With limits 10 and 80 and 33 the largest fit, the mids are 45, 27,
        // 36, 31, 33, 34, leaving good at 33.
        while (bad - good > 1) {
            const float mid = std::floor((good + bad) * 0.5f);
            (fits(measurer, mid, width, height, pixelScale) ? good : bad) = mid;
        }
        while (good > lo && !fits(measurer, good, width, height, pixelScale)) good -= 1;
        // The lower limit wins even where the text does not fit, so such a label overflows its
        // rect.
        size = std::max(good, lo);
    }
    r = Resolved{measurer, text, width, height, pixelScale, fontSize, minSize, maxSize, bold, bestFit, singleLine, size};
    return size;
}

Vec2 Text::drawnSize(const TextMeasurer* measurer, float width, float height, float pixelScale) const {
    if (pixelScale <= 0) pixelScale = 1;
    const float size = resolvedFontSize(measurer, width, height, pixelScale);
    const Vec2 m = measure(measurer, text, pixelSize(size, pixelScale), bold, singleLine ? 0 : width * pixelScale);
    return m / pixelScale;
}

namespace {

// Screen pixels to the canvas unit where the label is drawn (1 outside a canvas).
float canvasScale(const Graphic& g) {
    const Canvas* canvas = g.object().getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

// The width ignores wrapping while the height depends on the current width, so the height follows
// a change of width. With no rect, or a width of zero, both are measured unwrapped.
Vec2 Text::preferredSize(const TextMeasurer* measurer) const {
    RectTransform* rt = rectTransform();
    const float scale = canvasScale(*this);
    float width = rt ? rt->width() : 0;
    float size = rt ? resolvedFontSize(measurer, rt->width(), rt->height(), scale) : fontSize;
    Vec2 unwrapped = measure(measurer, text, pixelSize(size, scale), bold, 0) / scale;
    Vec2 wrapped = singleLine ? unwrapped
                              : measure(measurer, text, pixelSize(size, scale), bold, width > 0 ? width * scale : 0) / scale;
    return {unwrapped.x, wrapped.y};
}

void Text::appendDrawItems(const UiDrawContext& ctx, DrawList& list) const {
    if (text.empty()) return;
    Color c = drawColor(ctx.alpha);
    if (c.a <= 0) return;
    const FloatRect& r = ctx.rect;
    FloatRect box = FloatRect::none();
    // The screen direction of the text's own x axis tells how far it is turned.
    const float angle = std::atan2(ctx.toScreen.b, ctx.toScreen.a) * kRadToDeg;
    DrawItem item;
    if (std::fabs(angle) < 0.01f) {
        // Taking in all four corners gives a box with positive sides although the transform to the
        // screen flips y.
        for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}}) {
            box.encapsulate(ctx.toScreen.apply(p));
        }
    } else {
        // A turned text keeps its own rect's size, placed about the turned centre.
        const Vec2 centre = ctx.toScreen.apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        // The item carries an unturned box plus the angle. A 200 x 50 rect at scale 2 gives a 400
        // x 100 box about the turned centre, whatever the angle.
        const float w = r.width * ctx.toScreen.scaleX(), h = r.height * ctx.toScreen.scaleY();
        box = FloatRect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        item.angle = angle;
    }
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    const float scale = std::fabs(ctx.toScreen.scaleY());
    if (scale < 1e-4f) return;  // scaled away
    // The rect is passed in its own units with the vertical scale as pixels per unit, and the
    // result is then converted to the pixel size that was measured.
    item.fontSize = pixelSize(resolvedFontSize(ctx.measurer, r.width, r.height, scale), scale);
    item.wrap = !singleLine;
    item.x = box.x;
    item.y = box.y;
    item.w = box.width;
    item.h = box.height;
    item.align = alignment;
    item.color = c;
    item.bold = bold;
    applyClip(ctx, item);
    list.items.push_back(std::move(item));
}

}  // namespace gloom

/*
 * Places and draws the controls of a watched replay and turns the pointer into commands. layout()
 * stores the scale and left edge with which area() maps fixed layout units to pixels, so it has to
 * run again when the drawing area changes. Drawing and hit testing both take their rectangles from
 * where(), which keeps touch and picture together. handle() follows a press across calls, with the
 * part in pressed_ and a dragged time in held_, which draw() shows in place of the time played.
 */
#include "app/WatchControls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/screens/UiKit.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Input.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/TextMeasurer.h"

namespace gloom {

namespace {

constexpr float kLayoutWidth = 1080, kLayoutHeight = 1920;

// A part of the layout: its centre and size in 1080 x 1920 units, y down.
struct Spot {
    float x, y, w, h;
};

// The spots are centres, so neighbours have to be checked by half widths: the bar runs from 540 -
// 290 = 250 to 830, between the played time ending at 230 and the total starting at 850.
constexpr Spot kPlate{540, 1745, 1020, 290};
constexpr Spot kPlayed{145, 1680, 170, 60};
constexpr Spot kTotal{935, 1680, 170, 60};
constexpr Spot kBar{540, 1680, 580, 34};
constexpr Spot kPlayPause{135, 1805, 140, 140};
constexpr Spot kSpeedSpots[] = {{345, 1805, 150, 96}, {515, 1805, 150, 96}, {685, 1805, 150, 96}};
constexpr Spot kClose{945, 1805, 130, 130};
// Spans 1345 to 1575 in height, which leaves 25 units above the main plate's top at 1600.
constexpr Spot kEndPlate{540, 1460, 1020, 230};
constexpr Spot kPlayAgain{370, 1460, 600, 150};
constexpr Spot kEndClose{850, 1460, 300, 130};
constexpr float kBarReach = 30;  // how far above and below the bar a touch still takes it
// Matched by index with kSpeedParts and kSpeedSpots, so the three lists must keep one order.
// ReplayViewer::setSpeed() ignores a value that is not in its own kSpeeds.
constexpr int kSpeedValues[] = {1, 2, 4};

constexpr WatchControls::Part kSpeedParts[] = {WatchControls::Part::Speed1, WatchControls::Part::Speed2,
                                               WatchControls::Part::Speed4};

// Borrows what it draws with for the length of one draw() call. The looks and the measurer may be
// null: images then go without a sprite and text keeps the size asked for.
struct Painter {
    DrawList& list;
    const ResourceStore* looks;
    const TextureStore& textures;
    const TextMeasurer* measurer;

    void image(const std::string& look, const FloatRect& r, Color color) const {
        SpriteRef sprite = looks ? looks->sprite<Sprite>(look) : nullptr;
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        TextureId texture = 0;
        if (sprite) {
            texture = sprite->texture;
            // The sprite's pixel rectangle becomes fractions of its texture: x 64 and width 32 in
            // a texture 256 wide give u from 0.25 to 0.375. A texture of unknown size keeps 0 to
            // 1, which avoids dividing by zero.
            const TextureSize size = textures.sizeOf(texture);
            if (size.width > 0 && size.height > 0) {
                u0 = static_cast<float>(sprite->x) / size.width;
                u1 = static_cast<float>(sprite->x + sprite->width) / size.width;
                v0 = static_cast<float>(sprite->y) / size.height;
                v1 = static_cast<float>(sprite->y + sprite->height) / size.height;
            }
        }
        DrawItem item;
        item.texture = texture;
        item.color = color;
        item.vertices = {{{r.x, r.y}, {u0, v0}, color},
                         {{r.xMax(), r.y}, {u1, v0}, color},
                         {{r.xMax(), r.yMax()}, {u1, v1}, color},
                         {{r.x, r.yMax()}, {u0, v1}, color}};
        // Two triangles share the diagonal from the first corner to the third; the vertices above
        // go round the rectangle in order.
        item.indices = {0, 1, 2, 0, 2, 3};
        list.items.push_back(std::move(item));
    }

    // One line, made smaller until it fits the rect's width.
    void text(const std::string& words, const FloatRect& r, float size, Color color, TextAlign align, bool bold) const {
        if (measurer) {
            const float wide = measurer->measure(words, size, bold, 0).x;
            // Takes the width to shrink in step with the font: size 40 measuring 200 in a rect 150
            // wide becomes 30. It stops at 0.4 of the size asked for, here 16, so very long words
            // can still be wider than the rect.
            if (wide > r.width && wide > 0) size = std::max(size * r.width / wide, size * 0.4f);
        }
        DrawItem item;
        item.kind = DrawItem::Kind::Text;
        item.text = words;
        item.fontSize = size;
        item.x = r.x;
        item.y = r.y;
        item.w = r.width;
        item.h = r.height;
        item.align = align;
        item.color = color;
        item.bold = bold;
        item.wrap = false;
        list.items.push_back(std::move(item));
    }
};

}  // namespace

void WatchControls::layout(int width, int height) {
    // At least one pixel each way, so the scale stays above zero even for an area without size.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // The tighter axis decides. An area of 1920 x 1080 gives min(1.778, 0.5625) = 0.5625, a layout
    // 607.5 pixels wide and a left edge at 656.25.
    scale_ = std::min(width_ / kLayoutWidth, height_ / kLayoutHeight);
    left_ = (width_ - kLayoutWidth * scale_) * 0.5f;
}

FloatRect WatchControls::area(float x, float y, float w, float h) const {
    // In an area of 1080 x 2400 the scale is 1 and top is 480, so the bar's centre at 1680 lands
    // on pixel row 2160.
    const float top = height_ - kLayoutHeight * scale_;  // the controls keep to the bottom
    return {left_ + (x - w * 0.5f) * scale_, top + (y - h * 0.5f) * scale_, w * scale_, h * scale_};
}

FloatRect WatchControls::where(Part part) const {
    auto at = [this](const Spot& s) { return area(s.x, s.y, s.w, s.h); };
    switch (part) {
        case Part::Plate:
            return at(kPlate);
        case Part::PlayPause:
            return at(kPlayPause);
        case Part::Speed1:
            return at(kSpeedSpots[0]);
        case Part::Speed2:
            return at(kSpeedSpots[1]);
        case Part::Speed4:
            return at(kSpeedSpots[2]);
        case Part::SeekBar:
            return at(kBar);
        case Part::Close:
            return at(kClose);
        case Part::EndPlate:
            return at(kEndPlate);
        case Part::PlayAgain:
            return at(kPlayAgain);
        case Part::EndClose:
            return at(kEndClose);
    }
    return {};
}

std::optional<WatchControls::Part> WatchControls::partAt(float x, float y, const WatchState& state) const {
    const Vec2 p{x, y};
    if (state.ended) {
        // These two buttons are drawn only at the end, so they take touches only then.
        for (Part part : {Part::PlayAgain, Part::EndClose}) {
            if (where(part).contains(p)) return part;
        }
    }
    FloatRect bar = where(Part::SeekBar);
    // Grown by 30 units above and below but 15 at each end. Its lower edge comes to 1680 + 17 + 30
    // = 1727, still clear of the play button's top at 1735, so testing the bar first takes nothing
    // from the buttons.
    bar = {bar.x - kBarReach * 0.5f * scale_, bar.y - kBarReach * scale_, bar.width + kBarReach * scale_,
           bar.height + 2 * kBarReach * scale_};
    if (bar.contains(p)) return Part::SeekBar;
    for (Part part : {Part::PlayPause, Part::Speed1, Part::Speed2, Part::Speed4, Part::Close}) {
        if (where(part).contains(p)) return part;
    }
    // The plates take the touches that fall on them between the buttons.
    if (where(Part::Plate).contains(p)) return Part::Plate;
    if (state.ended && where(Part::EndPlate).contains(p)) return Part::EndPlate;
    return std::nullopt;
}

float WatchControls::fractionAt(float x) const {
    const FloatRect bar = where(Part::SeekBar);
    // A pointer dragged past either end counts as that end.
    return bar.width > 0 ? std::clamp((x - bar.x) / bar.width, 0.0f, 1.0f) : 0.0f;
}

WatchCommand WatchControls::commandOf(Part part, const WatchState& state) const {
    WatchCommand c;
    switch (part) {
        case Part::PlayPause:
            // Nothing is left to resume at the end, so the same button starts the replay over.
            c.kind = state.ended ? WatchCommand::Kind::PlayAgain : WatchCommand::Kind::PlayPause;
            break;
        case Part::Speed1:
        case Part::Speed2:
        case Part::Speed4:
            c.kind = WatchCommand::Kind::Speed;
            for (int k = 0; k < 3; ++k) {
                if (kSpeedParts[k] == part) c.speed = kSpeedValues[k];
            }
            break;
        case Part::PlayAgain:
            c.kind = WatchCommand::Kind::PlayAgain;
            break;
        case Part::Close:
        case Part::EndClose:
            c.kind = WatchCommand::Kind::Close;
            break;
        // A plate gives the default command, the same one handle() returns when nothing was
        // chosen; it only keeps the touch from counting as outside the controls.
        default:
            break;
    }
    return c;
}

WatchCommand WatchControls::handle(const Input& pointer, const WatchState& state) {
    const Vec2 at = pointer.primaryPosition();
    const float x = at.x, y = static_cast<float>(height_) - at.y;  // the window's y runs up
    if (pointer.primaryDown()) {
        // Remembers where the press began, or nothing when it missed the controls; the release is
        // judged against it.
        pressed_ = partAt(x, y, state);
        if (pressed_ == Part::SeekBar) heldFraction_ = fractionAt(x);
    }
    // Once taken, the bar follows the pointer's x even when it leaves the bar. The release is
    // included so that the last position counts.
    if (pressed_ == Part::SeekBar && (pointer.primaryHeld() || pointer.primaryUp())) {
        heldFraction_ = fractionAt(x);
        held_ = heldFraction_ * state.duration;
    }
    if (!pointer.primaryUp()) return {};
    const std::optional<Part> began = std::exchange(pressed_, std::nullopt);
    held_.reset();
    // The seek goes out on release alone, because seeking back restarts the replay and would be
    // costly at each move of a drag.
    if (began == Part::SeekBar) return {WatchCommand::Kind::Seek, 1, heldFraction_ * state.duration};
    // A button acts only when the release falls on the part where the press began, so sliding off
    // it cancels the press.
    if (!began || partAt(x, y, state) != began) return {};
    return commandOf(*began, state);
}

std::string WatchControls::clock(double seconds) {
    // Rounds down and holds negative times at zero: 75.9 shows as 1:15. Minutes run on past the
    // hour, so 3725 shows as 62:05.
    const long long whole = std::max(0LL, static_cast<long long>(std::floor(seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void WatchControls::draw(DrawList& list, const WatchState& state, const ResourceStore* looks,
                         const TextureStore& textures, const TextMeasurer* measurer) const {
    const Painter paint{list, looks, textures, measurer};
    const float s = scale_;

    paint.image("UI/panel", where(Part::Plate), ui::kCard);
    const double shown = held_ ? *held_ : state.time;
    auto spot = [this](const Spot& p) { return area(p.x, p.y, p.w, p.h); };
    paint.text(clock(shown), spot(kPlayed), 40 * s, ui::kText, TextAlign::MiddleLeft, true);
    paint.text(clock(state.duration), spot(kTotal), 40 * s, ui::kSoft, TextAlign::MiddleRight, false);

    // The seek bar: its back, the part played, the knob.
    const FloatRect bar = where(Part::SeekBar);
    // During a drag the knob follows the pointer and not the replay; a replay with no duration
    // shows an empty bar.
    const float fraction =
        held_ ? heldFraction_
              : static_cast<float>(state.duration > 0 ? std::clamp(shown / state.duration, 0.0, 1.0) : 0.0);
    paint.image("UI/sliderBack", bar, Color{1, 1, 1, 0.9f});
    const float inset = 6 * s;
    const FloatRect inner{bar.x + inset, bar.y + inset, bar.width - 2 * inset, bar.height - 2 * inset};
    if (fraction > 0) paint.image("UI/sliderFill", {inner.x, inner.y, inner.width * fraction, inner.height}, ui::kGold);
    // 1.6 times the bar's height and centred on the fraction's point, so half of it reaches past
    // the bar at 0 and at 1.
    const float knob = bar.height * 1.6f;
    paint.image("UI/sliderHandle",
                {bar.x + bar.width * fraction - knob * 0.5f, bar.y + (bar.height - knob) * 0.5f, knob, knob},
                Color::white());

    // Play or pause, the speeds, close.
    const FloatRect playPause = where(Part::PlayPause);
    paint.image("UI/buttonRound", playPause, ui::kGreen);
    // An ended replay shows the play icon even if it was not paused, in line with the PlayAgain
    // command the button then gives.
    const bool showPlay = state.paused || state.ended;
    const float iconSide = playPause.width * 0.6f;
    paint.image(showPlay ? "UI/iconPlay" : "UI/iconPause",
                {playPause.center().x - iconSide * 0.5f, playPause.center().y - iconSide * 0.5f, iconSide, iconSide},
                Color::white());
    for (int k = 0; k < 3; ++k) {
        const FloatRect r = where(kSpeedParts[k]);
        const bool chosen = state.speed == kSpeedValues[k];
        paint.image("UI/button", r, chosen ? ui::kGold : Color{1, 1, 1, 0.16f});
        paint.text(std::to_string(kSpeedValues[k]) + "x", r, 46 * s, chosen ? ui::kInk : ui::kText,
                   TextAlign::MiddleCenter, true);
    }
    const FloatRect close = where(Part::Close);
    paint.image("UI/buttonRound", close, ui::kPink);
    const float closeIcon = close.width * 0.55f;
    paint.image("UI/iconClose",
                {close.center().x - closeIcon * 0.5f, close.center().y - closeIcon * 0.5f, closeIcon, closeIcon},
                Color::white());

    // The end panel follows the same condition as its hit tests in partAt(); the two have to
    // change together.
    if (!state.ended) return;
    paint.image("UI/panel", where(Part::EndPlate), ui::kCard);
    const FloatRect again = where(Part::PlayAgain);
    paint.image("UI/button", again, ui::kGreen);
    // The negative margin shrinks the rectangle the words are fitted to, so they keep off the
    // button's edges.
    paint.text(words_.playAgain, again.expanded(-24 * s), 56 * s, ui::kText, TextAlign::MiddleCenter, true);
    const FloatRect endClose = where(Part::EndClose);
    paint.image("UI/button", endClose, ui::kMuted);
    paint.text(words_.close, endClose.expanded(-20 * s), 48 * s, ui::kText, TextAlign::MiddleCenter, true);
}

}  // namespace gloom

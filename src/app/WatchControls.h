#pragma once
// The controls drawn over a replay being watched, in the game's panel style (its plates, buttons, font
// and colours, see content/screens/UiKit): a plate along the bottom with the time played, the seek bar
// and the whole time above play/pause, the speeds 1x, 2x and 4x and close; at the end, a plate above it
// with "Replay again" and close. They take the window's pointer themselves: a tap acts on release over
// the control it began on; the seek bar seeks where a tap or a drag along it ends (its knob follows the
// finger meanwhile). Positions are the drawing area's pixels, y down from the top; layout is made for
// 1080 x 1920 and scaled to the area.

#include <optional>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/FloatRect.h"

namespace gloom {

class Input;
class ResourceStore;
class TextMeasurer;
class TextureStore;

// What the watch shows now, for the controls.
struct WatchState {
    bool paused = false;
    bool ended = false;
    int speed = 1;
    double time = 0;      // seconds played
    double duration = 0;  // seconds in all
};

struct WatchCommand {
    enum class Kind { None, PlayPause, Speed, Seek, PlayAgain, Close } kind = Kind::None;
    int speed = 1;       // Speed
    double seconds = 0;  // Seek
};

class WatchControls {
public:
    enum class Part { Plate, PlayPause, Speed1, Speed2, Speed4, SeekBar, Close, EndPlate, PlayAgain, EndClose };
    struct Words {
        std::string playAgain = "Replay again";
        std::string close = "Close";
    };

    explicit WatchControls(Words words) : words_(std::move(words)) {}

    // Places the controls in a drawing area of this size (pixels).
    void layout(int width, int height);
    // One frame of the window's pointer (its touches already updated, y up from the bottom as the
    // window gives them): what it asks for.
    WatchCommand handle(const Input& pointer, const WatchState& state);
    // Where the seek bar's knob is held (seconds), while it is.
    std::optional<double> heldTime() const { return held_; }

    // Appends the controls to `list`: the looks from `looks` (plain colours without), captions made
    // smaller where `measurer` finds them too wide.
    void draw(DrawList& list, const WatchState& state, const ResourceStore* looks, const TextureStore& textures,
              const TextMeasurer* measurer) const;

    // Where a part is (y down); the end's parts only count while the watch is at its end.
    FloatRect where(Part part) const;
    // The part a point is on (y down), if any, for this state.
    std::optional<Part> partAt(float x, float y, const WatchState& state) const;

    // "m:ss".
    static std::string clock(double seconds);

private:
    FloatRect area(float x, float y, float w, float h) const;  // a centre and size of the layout, in pixels
    float fractionAt(float x) const;                           // along the seek bar, 0..1
    WatchCommand commandOf(Part part, const WatchState& state) const;

    Words words_;
    int width_ = 1080, height_ = 1920;
    float scale_ = 1;
    float left_ = 0;  // where the 1080-wide layout starts
    std::optional<Part> pressed_;
    std::optional<double> held_;
    float heldFraction_ = 0;
};

}  // namespace gloom

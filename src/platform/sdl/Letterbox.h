#pragma once
// The largest rectangle of a fixed aspect ratio centred in a window's drawing area, and the mapping
// from window pixels to game pixels inside it (x right, y up from the bottom of the rectangle).

#include "platform/object/Vector.h"

namespace gloom {

struct Letterbox {
    int x = 0, y = 0, width = 1, height = 1;  // in output pixels, y down from the top

    // aspect = width / height (9 / 16 for the portrait game).
    static Letterbox fit(int outputWidth, int outputHeight, float aspect);
    bool contains(Vec2 outputPixel) const;
    // Game pixels with y from the bottom; clamped to the rectangle when `clamp` is set.
    Vec2 toGame(Vec2 outputPixel, bool clamp) const;
};

}  // namespace gloom

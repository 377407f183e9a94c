#pragma once
// The game's desktop icon, painted with the game's own art: the classic jelly blob leaping out of a
// night-purple tile whose bottom is swallowed by the rising darkness, with a few sparkles above.

#include "platform/render/Image.h"

namespace gloom {

class AppIcon {
public:
    // The icon at `size` x `size` pixels (transparent outside the rounded tile).
    static Image paint(int size);

    // `top` laid over `base` with its top-left corner at (x, y); both have straight alpha. Pixels of
    // `top` outside `base` are dropped.
    static void drawOver(Image& base, const Image& top, int x, int y);
};

}  // namespace gloom

/*
 * Finds which side of the output limits the picture, derives the other from the aspect and splits
 * the spare space evenly; the point methods then work from that stored rectangle.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace gloom {

Letterbox Letterbox::fit(int outputWidth, int outputHeight, float aspect) {
    outputWidth = std::max(outputWidth, 1);
    outputHeight = std::max(outputHeight, 1);
    Letterbox box;
    // For 1920 x 1080 at 9/16, 1920 >= 607.5, so the height is 1080, the width 608 and x 656.
    if (outputWidth >= outputHeight * aspect) {
        box.height = outputHeight;
        box.width = std::max(1, static_cast<int>(std::lround(outputHeight * aspect)));
    } else {
        box.width = outputWidth;
        box.height = std::max(1, static_cast<int>(std::lround(outputWidth / aspect)));
    }
    box.width = std::min(box.width, outputWidth);
    box.height = std::min(box.height, outputHeight);
    box.x = (outputWidth - box.width) / 2;
    box.y = (outputHeight - box.height) / 2;
    return box;
}

bool Letterbox::contains(Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

Vec2 Letterbox::toGame(Vec2 p, bool clamp) const {
    Vec2 g{p.x - x, static_cast<float>(height) - (p.y - y)};
    if (clamp) {
        // Clamping includes the far edge, so x may equal width, which contains() rejects.
        g.x = std::clamp(g.x, 0.0f, static_cast<float>(width));
        g.y = std::clamp(g.y, 0.0f, static_cast<float>(height));
    }
    return g;
}

}  // namespace gloom

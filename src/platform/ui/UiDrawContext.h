#pragma once
// What the interface's drawing pass tells a graphic about where and how to draw itself.

#include "platform/render/FloatRect.h"
#include "platform/ui/UiMatrix.h"

namespace gloom {

class TextMeasurer;
class TextureStore;

struct UiDrawContext {
    UiMatrix toScreen;  // the graphic's own space to draw-list pixels (x right, y down from the top-left)
    FloatRect rect;     // the graphic's rect in its own space
    float alpha = 1;    // product of the canvas groups above
    bool clipped = false;
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // draw-list pixels, when clipped
    const TextureStore* textures = nullptr;            // sprite UVs; null: a sprite covers its texture
    const TextMeasurer* measurer = nullptr;            // text sizes; null: estimated
};

}  // namespace gloom

#pragma once
// The parts of a target that keeps its pixels between frames (a software window surface) that the
// next frame changes: each drawn item's digest and pixel bounds are kept, and an item whose digest
// differs from the one at its place in the last frame damages its old and its new bounds. A frame
// with other items, another viewport or another first drawn item is drawn whole. Internal to
// src/platform/sdl.

#include <cstdint>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

struct ItemMark {
    std::uint64_t digest = 0;
    SDL_Rect bounds{0, 0, 0, 0};  // viewport pixels the item may touch
};

class SdlDamage {
public:
    static constexpr int kMaxRects = 6;

    // What to redraw of a frame whose drawn items are `marks` (from the first one drawn on). `key`
    // stands for everything else the picture depends on (viewport, first item, clear colour).
    // Returns false when the whole viewport must be drawn; else `rects` (maybe none) holds the parts.
    bool damaged(const std::vector<ItemMark>& marks, std::uint64_t key, const SDL_Rect& viewport,
                 std::vector<SDL_Rect>& rects);
    // The frame was drawn (whole or in parts): its marks are the ones to compare the next frame with.
    void drawn(std::vector<ItemMark> marks, std::uint64_t key);
    // The target's pixels are no longer the last frame's (drawn elsewhere, resized).
    void forget() { valid_ = false; }

private:
    std::vector<ItemMark> last_;
    std::uint64_t lastKey_ = 0;
    bool valid_ = false;
};

// Adds `r` to a short list of rectangles, merging it with those it touches (and everything into one
// when the list would grow past kMaxRects).
void addDamage(std::vector<SDL_Rect>& rects, SDL_Rect r);

}  // namespace gloom::sdl

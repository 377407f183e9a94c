/*
 * Compares a frame's item marks with the last frame's, place by place, and gathers the changed
 * areas into a few rectangles. damaged() only reads the stored frame; the caller must report each
 * finished frame through drawn(), or later comparisons use old marks.
 */
#include "platform/sdl/SdlDamage.h"

#include <algorithm>

namespace gloom::sdl {

namespace {

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// Touching or within a few pixels: one rectangle draws them about as cheaply as two.
bool near(const SDL_Rect& a, const SDL_Rect& b) {
    // With a right edge at 10, a rectangle starting at x = 18 still counts as near, one at 19 does
    // not.
    constexpr int kSlack = 8;
    return a.x <= b.x + b.w + kSlack && b.x <= a.x + a.w + kSlack && a.y <= b.y + b.h + kSlack &&
           b.y <= a.y + a.h + kSlack;
}

long long area(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

}  // namespace

void addDamage(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    if (r.w <= 0 || r.h <= 0) return;
    // A merge enlarges `r`, which may now reach rectangles already passed, so the search starts
    // over. Each merge removes one entry, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            if (near(*it, r)) {
                r = unite(*it, r);
                rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects.push_back(r);
    if (static_cast<int>(rects.size()) > SdlDamage::kMaxRects) {
        SDL_Rect all = rects.front();
        for (const SDL_Rect& each : rects) all = unite(all, each);
        rects.assign(1, all);
    }
}

bool SdlDamage::damaged(const std::vector<ItemMark>& marks, std::uint64_t key, const SDL_Rect& viewport,
                        std::vector<SDL_Rect>& rects) {
    rects.clear();
    if (!valid_ || key != lastKey_ || marks.size() != last_.size()) return false;
    const SDL_Rect all{0, 0, viewport.w, viewport.h};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i].digest == last_[i].digest) continue;
        // The old bounds need repainting where the item was, the new ones where it is now.
        for (const SDL_Rect& r : {last_[i].bounds, marks[i].bounds}) {
            SDL_Rect part;
            if (SDL_IntersectRect(&r, &all, &part)) addDamage(rects, part);
        }
    }
    // Past about half of the viewport, drawing it whole costs no more.
    long long total = 0;
    for (const SDL_Rect& r : rects) total += area(r);
    // In an 800 x 600 viewport, up to 240000 damaged pixels are drawn in parts. With no change the
    // total is 0 and the result is true with no rectangles.
    return total * 2 <= area(all);
}

void SdlDamage::drawn(std::vector<ItemMark> marks, std::uint64_t key) {
    last_ = std::move(marks);
    lastKey_ = key;
    valid_ = true;
}

}  // namespace gloom::sdl

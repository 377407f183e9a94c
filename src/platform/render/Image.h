#pragma once
// A CPU image of 8-bit RGBA pixels, row 0 at the top. Procedural art is drawn into these and the
// drawing backends upload them as textures.

#include <cstdint>
#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

inline Rgba8 toRgba8(Color c) {
    auto ch = [](float v) {
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {}) : width_(width), height_(height), pixels_(std::size_t(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    Rgba8& at(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
    const Rgba8& at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    const std::vector<Rgba8>& pixels() const { return pixels_; }
    std::vector<Rgba8>& pixels() { return pixels_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace gloom

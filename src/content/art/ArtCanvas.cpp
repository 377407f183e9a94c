/*
 * Turns shapes into pixels. The public paint calls differ mainly in the coverage function they
 * pass to paintArea(), which visits the pixels around the shape and blends over, or scales down,
 * what earlier calls left in `px_`. toImage() reads that buffer without changing it, so painting
 * may go on afterwards.
 */
#include "content/art/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace gloom {

namespace {

// The two edges must differ, since their distance is the divisor; the minimum blur in shadow()
// ensures that.
float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

ArtCanvas::ArtCanvas(int widthPixels, int heightPixels, float unitsWide)
    : w_(std::max(widthPixels, 1)),
      h_(std::max(heightPixels, 1)),
      unit_(static_cast<float>(std::max(widthPixels, 1)) / unitsWide),
      px_(std::size_t(w_) * h_ * 4, 0.0f) {}

template <class Coverage>
void ArtCanvas::paintArea(const ArtBounds& b, const ArtPaint& paint, Coverage coverage, bool eraseMode) {
    // The 2 extra pixels leave room for the soft edge outside the bounds. Clamping to the canvas
    // lets shapes hang over its border, and a box wholly outside gives an empty loop.
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0 * unit_)) - 2);
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0 * unit_)) - 2);
    int x1 = std::min(w_, static_cast<int>(std::ceil(b.x1 * unit_)) + 2);
    int y1 = std::min(h_, static_cast<int>(std::ceil(b.y1 * unit_)) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{(x + 0.5f) / unit_, (y + 0.5f) / unit_};
            float cov = coverage(p);
            if (cov <= 0) continue;
            float* d = &px_[(std::size_t(y) * w_ + x) * 4];
            if (eraseMode) {
                float keep = 1 - std::min(cov, 1.0f);
                // Scaling all four premultiplied values alike fades the pixel without changing its
                // colour.
                for (int k = 0; k < 4; ++k) d[k] *= keep;
                continue;
            }
            Color c = paint.at(p);
            // Source over destination on premultiplied values: alpha 0.5 over an opaque pixel
            // gives 0.5 + 1 * 0.5 = 1.
            float a = std::clamp(c.a * cov, 0.0f, 1.0f);
            float inv = 1 - a;
            d[0] = c.r * a + d[0] * inv;
            d[1] = c.g * a + d[1] * inv;
            d[2] = c.b * a + d[2] * inv;
            d[3] = a + d[3] * inv;
        }
    }
}

void ArtCanvas::fill(const ArtShape& shape, const ArtPaint& paint) {
    float u = unit_;
    // Distance times `unit_` is in pixels, so coverage falls from 1 to 0 across one pixel: 0.5 on
    // the edge, 0.25 a quarter pixel outside it.
    paintArea(shape.bounds(), paint, [&](Vec2 p) { return std::clamp(0.5f - shape.distance(p) * u, 0.0f, 1.0f); });
}

void ArtCanvas::fillClipped(const ArtShape& shape, const ArtPaint& paint, const ArtShape& clip) {
    float u = unit_;
    paintArea(shape.bounds().intersected(clip.bounds()), paint, [&](Vec2 p) {
        float a = std::clamp(0.5f - shape.distance(p) * u, 0.0f, 1.0f);
        if (a <= 0) return 0.0f;
        return a * std::clamp(0.5f - clip.distance(p) * u, 0.0f, 1.0f);
    });
}

void ArtCanvas::shadow(const ArtShape& shape, Color color, float blur, Vec2 offset) {
    blur = std::max(blur, 0.5f / unit_);
    ArtBounds b = shape.bounds().grown(blur);
    // Sampling at p - offset moves the shape by +offset, so the bounds have to move along. On the
    // shifted edge the shadow has half its strength.
    b = {b.x0 + offset.x, b.y0 + offset.y, b.x1 + offset.x, b.y1 + offset.y};
    paintArea(b, color, [&](Vec2 p) { return 1.0f - smoothstep(-blur, blur, shape.distance(p - offset)); });
}

void ArtCanvas::glow(const ArtShape& shape, Color color, float radius) {
    radius = std::max(radius, 0.5f / unit_);
    paintArea(shape.bounds().grown(radius), color, [&](Vec2 p) {
        float d = shape.distance(p);
        // Full strength inside, then a squared falloff: halfway out, 0.5 squared gives 0.25.
        if (d <= 0) return 1.0f;
        float t = std::max(0.0f, 1.0f - d / radius);
        return t * t;
    });
}

void ArtCanvas::erase(const ArtShape& shape, float amount) {
    float u = unit_;
    // The colour is ignored in erase mode, and paintArea() caps amounts above 1.
    paintArea(
        shape.bounds(), Color::clear(),
        [&](Vec2 p) { return amount * std::clamp(0.5f - shape.distance(p) * u, 0.0f, 1.0f); }, true);
}

Image ArtCanvas::toImage() const {
    Image out(w_, h_);
    std::vector<float> rgb(std::size_t(w_) * h_ * 3, 0.0f);
    std::vector<std::uint8_t> known(std::size_t(w_) * h_, 0);
    for (std::size_t i = 0; i < std::size_t(w_) * h_; ++i) {
        float a = px_[i * 4 + 3];
        // Nearly transparent pixels stay unknown, since dividing by a tiny alpha gives unreliable
        // colours.
        if (a > 1.0f / 512.0f) {
            for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = std::clamp(px_[i * 4 + k] / a, 0.0f, 1.0f);
            known[i] = 1;
        }
    }
    // Spread edge colours a few pixels into the transparent area (alpha stays 0 there).
    for (int pass = 0; pass < 4; ++pass) {
        // `known` stays fixed during a pass and new pixels are marked in `next`, so the result
        // does not depend on scan order and colour spreads one pixel per pass.
        std::vector<std::uint8_t> next = known;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                std::size_t i = std::size_t(y) * w_ + x;
                if (known[i]) continue;
                float sum[3] = {0, 0, 0};
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        std::size_t j = std::size_t(ny) * w_ + nx;
                        if (!known[j]) continue;
                        for (int k = 0; k < 3; ++k) sum[k] += rgb[j * 3 + k];
                        ++n;
                    }
                }
                if (n == 0) continue;
                for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = sum[k] / float(n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            std::size_t i = std::size_t(y) * w_ + x;
            out.at(x, y) =
                toRgba8({rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], std::clamp(px_[i * 4 + 3], 0.0f, 1.0f)});
        }
    }
    return out;
}

}  // namespace gloom

#pragma once
// A small anti-aliased rasteriser for the procedural art. Shapes (signed distance functions) are filled
// with colours or gradients; coverage at each pixel comes from the distance to the edge, which also
// gives soft shadows and glows. Pixels are kept premultiplied in floating point and exported as an
// Image with straight alpha, the colour of the edge spread into the transparent surroundings so that
// filtering at any scale shows no dark fringes.
//
// Drawing units: the canvas is `unitsWide` units across (100 by default), y grows downward from the
// top-left corner, and the height in units follows the pixel aspect.

#include <vector>

#include "content/art/ArtPaint.h"
#include "content/art/ArtShape.h"
#include "platform/render/Image.h"

namespace gloom {

class ArtCanvas {
public:
    ArtCanvas(int widthPixels, int heightPixels, float unitsWide = 100.0f);

    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    float width() const { return w_ / unit_; }  // in drawing units
    float height() const { return h_ / unit_; }
    Vec2 centre() const { return {width() * 0.5f, height() * 0.5f}; }
    float unit() const { return unit_; }  // pixels per drawing unit

    void fill(const ArtShape& shape, const ArtPaint& paint);
    // Fills only where `clip` covers (highlights and shading kept inside a body).
    void fillClipped(const ArtShape& shape, const ArtPaint& paint, const ArtShape& clip);
    // A soft copy of the shape, blurred over `blur` units on each side of its edge.
    void shadow(const ArtShape& shape, Color color, float blur, Vec2 offset = {});
    // Light around the shape fading to nothing `radius` units away from its edge.
    void glow(const ArtShape& shape, Color color, float radius);
    // Removes what was drawn where the shape covers (amount 1 clears fully).
    void erase(const ArtShape& shape, float amount = 1.0f);

    Image toImage() const;

private:
    template <class Coverage>
    void paintArea(const ArtBounds& bounds, const ArtPaint& paint, Coverage coverage, bool eraseMode = false);

    int w_, h_;
    float unit_;
    std::vector<float> px_;  // premultiplied r, g, b, a
};

}  // namespace gloom

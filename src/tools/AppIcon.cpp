#include "tools/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtBlobs.h"
#include "content/art/ArtCanvas.h"
#include "content/art/ArtKit.h"
#include "content/art/ArtPalette.h"

namespace gloom {

namespace {

using namespace palette;
using S = ArtShape;

constexpr float kBlobShare = 0.6f;     // the blob's width as a share of the icon's
constexpr float kBlobCentreY = 0.44f;  // its centre, a little above the middle: it is on its way up

Image paintTile(int size) {
    ArtCanvas c(size, size);
    const S tile = S::roundedRect({50, 50}, {45, 45}, 19);
    artkit::dropShadow(c, tile, 0.35f, 1.5f, 2.5f);
    c.fill(tile, ArtPaint::linear({0, 5}, {0, 95}, {{0.0f, hex(0x5B3FB0)}, {0.55f, hex(0x35246E)}, {1.0f, ink}}));
    // The darkness rising from below, a soft wave over the bottom of the tile.
    const S wave = S::ellipse({28, 100}, 40, 19) | S::ellipse({78, 103}, 36, 19);
    c.fillClipped(wave.inflated(3), withAlpha(shade(ink, 0.6f), 0.45f), tile);
    c.fillClipped(wave, shade(ink, 0.55f), tile);
    artkit::sparkle(c, {22, 22}, 5.5f, tint(yellow, 0.4f));
    artkit::sparkle(c, {80, 17}, 4.0f, white);
    artkit::sparkle(c, {84, 46}, 3.0f, tint(mint, 0.5f));
    // A faint light round the blob, and the tile's edge catching the light from above.
    c.glow(S::circle({50, kBlobCentreY * 100}, kBlobShare * 50), withAlpha(mint, 0.35f), 9);
    c.fillClipped(tile.outline(1.6f), ArtPaint::linear({0, 5}, withAlpha(white, 0.3f), {0, 60}, withAlpha(white, 0.0f)),
                  tile);
    return c.toImage();
}

Image paintJelly(int size) {
    ArtCanvas c(size, size);
    paintBlob(c, 0, false, false);
    return c.toImage();
}

std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

Image AppIcon::paint(int size) {
    Image icon = paintTile(size);
    const int blob = std::max(1, static_cast<int>(std::lround(size * kBlobShare)));
    const int x = (size - blob) / 2;
    const int y = static_cast<int>(std::lround(size * kBlobCentreY - blob * 0.5f));
    drawOver(icon, paintJelly(blob), x, y);
    return icon;
}

void AppIcon::drawOver(Image& base, const Image& top, int x, int y) {
    for (int ty = 0; ty < top.height(); ++ty) {
        const int by = y + ty;
        if (by < 0 || by >= base.height()) continue;
        for (int tx = 0; tx < top.width(); ++tx) {
            const int bx = x + tx;
            if (bx < 0 || bx >= base.width()) continue;
            const Rgba8 s = top.at(tx, ty);
            Rgba8& d = base.at(bx, by);
            const float sa = s.a / 255.0f, da = d.a / 255.0f;
            const float a = sa + da * (1 - sa);
            if (a <= 0) {
                d = {};
                continue;
            }
            auto mix = [&](std::uint8_t sc, std::uint8_t dc) { return channel((sc * sa + dc * da * (1 - sa)) / a); };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), channel(a * 255.0f)};
        }
    }
}

}  // namespace gloom

/*
 * Assigns images to slots on atlas pages, filling shelves from left to right and pages from top to
 * bottom in input order. Earlier shelves are never revisited, so one tall image raises the height
 * of its whole shelf. The places returned already include the border offset, which is why blit()
 * can start at minus the padding and still stay inside the image's slot.
 */
#include "content/art/ArtAtlas.h"

#include <algorithm>

namespace gloom {

AtlasLayout ArtAtlas::layout(const std::vector<TextureSize>& sizes) const {
    AtlasLayout out;
    out.places.resize(sizes.size());
    int page = -1, x = 0, y = 0, shelf = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        int w = sizes[i].width + 2 * padding_, h = sizes[i].height + 2 * padding_;
        if (w > size_ || h > size_) {
            out.places[i].page = -1;
            continue;
        }
        if (page < 0 || x + w > size_) {  // next shelf
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (page < 0 || y + h > size_) {  // next page
            out.pages.push_back({size_, size_});
            page = static_cast<int>(out.pages.size()) - 1;
            x = y = shelf = 0;
        }
        out.places[i] = {page, x + padding_, y + padding_};
        x += w;
        shelf = std::max(shelf, h);
    }
    if (!out.pages.empty()) {
        // Doubles from 1, so 300 used rows give 512; the cap matters when the page size is not a
        // power of two.
        int used = y + shelf, height = 1;
        while (height < used) height *= 2;
        out.pages.back().height = std::min(height, size_);
    }
    return out;
}

void ArtAtlas::blit(Image& page, const Image& image, int x0, int y0) const {
    const int w = image.width(), h = image.height();
    for (int y = -padding_; y < h + padding_; ++y) {
        for (int x = -padding_; x < w + padding_; ++x) {
            int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
            page.at(x0 + x, y0 + y) = image.at(sx, sy);
        }
    }
}

}  // namespace gloom

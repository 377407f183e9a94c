#include "content/art/ArtAtlas.h"

#include <algorithm>

namespace gloom {

std::vector<AtlasPlacement> ArtAtlas::pack(const std::vector<const Image*>& images) {
    std::vector<AtlasPlacement> out(images.size());
    int page = -1, x = 0, y = 0, shelf = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        int w = images[i]->width() + 2 * padding_, h = images[i]->height() + 2 * padding_;
        if (w > size_ || h > size_) {
            out[i].page = -1;
            continue;
        }
        if (page < 0 || x + w > size_) {  // next shelf
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (page < 0 || y + h > size_) {  // next page
            pages_.emplace_back(size_, size_);
            page = static_cast<int>(pages_.size()) - 1;
            x = y = shelf = 0;
        }
        out[i] = {page, x + padding_, y + padding_};
        blit(pages_[std::size_t(page)], *images[i], x + padding_, y + padding_);
        x += w;
        shelf = std::max(shelf, h);
    }
    // Trim the last page to the rows it uses (rounded up to a power of two).
    if (!pages_.empty()) {
        int used = y + shelf, height = 1;
        while (height < used) height *= 2;
        if (height < size_) {
            Image trimmed(size_, height);
            for (int row = 0; row < height; ++row) {
                std::copy_n(&pages_.back().at(0, row), size_, &trimmed.at(0, row));
            }
            pages_.back() = std::move(trimmed);
        }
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

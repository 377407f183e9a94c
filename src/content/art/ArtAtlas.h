#pragma once
// Packs sprite images into large atlas pages, shelf by shelf. Each image gets a border of its own edge
// pixels so that filtering at its edges never reads a neighbour.

#include <vector>

#include "platform/render/Image.h"

namespace gloom {

struct AtlasPlacement {
    int page = 0;
    int x = 0, y = 0;  // top-left of the image inside the page
};

class ArtAtlas {
public:
    explicit ArtAtlas(int pageSize = 2048, int padding = 2) : size_(pageSize), padding_(padding) {}
    // Places the images (best sorted by height, tallest first); images larger than a page are not
    // placed (page -1).
    std::vector<AtlasPlacement> pack(const std::vector<const Image*>& images);
    std::vector<Image>& pages() { return pages_; }

private:
    void blit(Image& page, const Image& image, int x, int y) const;
    int size_, padding_;
    std::vector<Image> pages_;
};

}  // namespace gloom

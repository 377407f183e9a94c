#pragma once
// Packs sprite images into large atlas pages, shelf by shelf. Each image gets a border of its own edge
// pixels so that filtering at its edges never reads a neighbour. The places and the page sizes follow
// from the images' sizes alone, so the pages can be laid out before anything is painted.

#include <vector>

#include "platform/render/Image.h"
#include "platform/render/TextureStore.h"

namespace gloom {

struct AtlasPlacement {
    int page = 0;
    int x = 0, y = 0;  // top-left of the image inside the page
};

struct AtlasLayout {
    std::vector<AtlasPlacement> places;  // one per image, in the order given
    std::vector<TextureSize> pages;
};

class ArtAtlas {
public:
    explicit ArtAtlas(int pageSize = 2048, int padding = 2) : size_(pageSize), padding_(padding) {}
    // Places images of these sizes (best sorted by height, tallest first); images larger than a page
    // are not placed (page -1). The last page is trimmed to the rows it uses, rounded up to a power of two.
    AtlasLayout layout(const std::vector<TextureSize>& sizes) const;
    // Copies an image, with its border, into a page at the top-left `x`, `y` its placement gives.
    void blit(Image& page, const Image& image, int x, int y) const;

private:
    int size_, padding_;
};

}  // namespace gloom

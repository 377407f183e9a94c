#pragma once
// The open faces of the drawing backend, by pixel size and weight, with a bounded number kept open.

#include <cstddef>
#include <list>
#include <string>

#include "platform/sdl/FontPaths.h"
#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

class SdlFonts {
public:
    explicit SdlFonts(FontPaths paths, std::size_t capacity = 24);
    // The face at a pixel size (clamped to 1..512); nullptr when its file cannot be opened.
    TTF_Font* get(int pixelSize, bool bold);
    bool available();  // the regular face opens

private:
    struct Entry {
        int size;
        bool bold;
        FontHandle font;
    };
    FontPaths paths_;
    std::size_t capacity_;
    std::list<Entry> open_;  // most recently used first
    bool failedRegular_ = false, failedBold_ = false;
};

}  // namespace gloom::sdl

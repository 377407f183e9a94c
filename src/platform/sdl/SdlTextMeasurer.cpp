/*
 * Measures text by laying it out with the backend's own fonts. measure rounds the size, fetches
 * the face, asks the layout cache for the broken lines and returns their width and height, or zero
 * if the fonts cannot be used.
 */
#include "platform/sdl/SdlTextMeasurer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlTextLayout.h"

namespace gloom {

// Member order matters: fonts is declared after ttf, so it is destroyed before SDL_ttf is shut
// down.
struct SdlTextMeasurer::Impl {
    sdl::TtfLibrary ttf;
    sdl::SdlFonts fonts;
    sdl::SdlTextLayout layouts;
    bool ok = false;

    explicit Impl(FontPaths paths) : fonts(std::move(paths), 64) { ok = ttf.ok() && fonts.available(); }
};

SdlTextMeasurer::SdlTextMeasurer(FontPaths fonts) : impl_(std::make_unique<Impl>(std::move(fonts))) {}

SdlTextMeasurer::~SdlTextMeasurer() = default;

bool SdlTextMeasurer::available() const {
    return impl_->ok;
}

Vec2 SdlTextMeasurer::measure(const std::string& text, float fontSize, bool bold, float wrapWidth) const {
    if (!impl_->ok) return {0, 0};
    // Rounded to whole pixels and kept within 1 to 512, so 15.5 measures as 16.
    const int size = std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512);
    TTF_Font* font = impl_->fonts.get(size, bold);
    if (!font) return {0, 0};
    const sdl::TextLayout& l = impl_->layouts.layOut(font, size, bold, text, sdl::wrapPixels(wrapWidth));
    return {static_cast<float>(l.width), static_cast<float>(l.height)};
}

}  // namespace gloom

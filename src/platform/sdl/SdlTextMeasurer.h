#pragma once
// The text measurer of the SDL backend: sizes from the game's own faces (SDL_ttf, the drawer's fonts)
// and the drawer's line breaking (SdlTextLayout), so headless runs and the window lay text out alike.
// SDL_ttf needs no display; the program provides one of these as an engine service when the faces open.

#include <memory>
#include <string>

#include "platform/sdl/FontPaths.h"
#include "platform/ui/TextMeasurer.h"

namespace gloom {

class SdlTextMeasurer final : public TextMeasurer {
public:
    explicit SdlTextMeasurer(FontPaths fonts = {});
    ~SdlTextMeasurer() override;
    SdlTextMeasurer(const SdlTextMeasurer&) = delete;
    SdlTextMeasurer& operator=(const SdlTextMeasurer&) = delete;

    bool available() const;  // SDL_ttf started and the regular face opens
    // The drawn size at the whole pixel size nearest `fontSize` (as the drawer rounds it), broken into
    // lines at `wrapWidth` pixels (0: at line feeds only). Zero when the faces are not available.
    Vec2 measure(const std::string& text, float fontSize, bool bold, float wrapWidth) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gloom

#pragma once
// Which SDL renderer a window draws with. The accelerated one is tried first; when its OpenGL driver
// turns out to be a software rasteriser (Mesa's llvmpipe or softpipe, say, on a machine with no GPU),
// SDL's own software renderer takes its place: it draws the game's frames several times cheaper than
// a rasteriser emulating a GPU. Vsync is asked for where the display reports a refresh rate.
// SDL_RENDER_DRIVER, when set, is left to SDL. Internal to src/platform/sdl.

#include <string>

#include "platform/sdl/SdlHandles.h"

namespace gloom::sdl {

struct RendererChoice {
    RendererHandle renderer;
    std::string description;  // for the log: the renderer's name, its GL driver, vsync
    bool vsync = false;       // presenting waits for the display
    int refreshRate = 0;      // of the window's display, 0 when unknown
};

// True for the GL_RENDERER strings of drivers that rasterise on the CPU.
bool isSoftwareGlRenderer(const std::string& glRenderer);

RendererChoice chooseRenderer(SDL_Window* window, bool vsyncWanted);

}  // namespace gloom::sdl

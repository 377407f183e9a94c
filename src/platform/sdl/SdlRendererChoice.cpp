/*
 * Creates the SDL renderer for a window and a one-line description of it. chooseRenderer makes an
 * accelerated renderer first, reads the driver name from the GL context that creation left
 * current, and swaps the renderer for SDL's software one when the name belongs to a CPU
 * rasteriser. What was really obtained is read back from the finished renderer, since the creation
 * flags are requests.
 */
#include "platform/sdl/SdlRendererChoice.h"

#include <algorithm>
#include <cctype>

namespace gloom::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The current GL context's renderer string (the accelerated renderer makes its context current).
std::string currentGlRenderer() {
    // glGetString needs a current context. The empty string returned without one matches no
    // software driver, so a renderer that does not use OpenGL is kept.
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string nameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
}

}  // namespace

bool isSoftwareGlRenderer(const std::string& glRenderer) {
    const std::string s = lower(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "lavapipe"}) {
        if (s.find(cpu) != std::string::npos) return true;
    }
    return false;
}

RendererChoice chooseRenderer(SDL_Window* window, bool vsyncWanted) {
    RendererChoice choice;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0) choice.refreshRate = std::max(0, mode.refresh_rate);
    // With no known refresh rate (0) vsync is not requested, even when wanted.
    const bool vsync = vsyncWanted && choice.refreshRate > 0;
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    choice.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag));
    std::string gl = choice.renderer ? currentGlRenderer() : "";
    if (choice.renderer && !(forced && *forced) && isSoftwareGlRenderer(gl)) {
        // SDL allows one renderer per window, so the old one must go before the next is created.
        // gl is a copy and outlives the context it came from.
        choice.renderer.reset();
        // The window surface the software renderer draws into is shown with plain X11 (or Wayland)
        // copies, not through a GL texture, which would bring the CPU rasteriser back.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        choice.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        if (choice.renderer) {
            choice.description = "software (the GL driver, " + gl + ", draws on the CPU too)";
            return choice;
        }
        // The software renderer could not be made, so the accelerated one is created again; if
        // that fails as well, the block below makes a last attempt.
        choice.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag));
    }
    if (!choice.renderer) {
        choice.renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        if (choice.renderer) choice.description = "software (no accelerated renderer)";
        return choice;
    }
    SDL_RendererInfo info{};
    // The software returns above leave vsync at its default, false.
    choice.vsync = SDL_GetRendererInfo(choice.renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    choice.description = nameOf(choice.renderer.get()) + (gl.empty() ? "" : " (" + gl + ")") +
                         (choice.vsync ? ", vsync at " + std::to_string(choice.refreshRate) + " Hz" : ", no vsync");
    return choice;
}

}  // namespace gloom::sdl

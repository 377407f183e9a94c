#pragma once
// Owning handles for the SDL objects the backend creates: each one frees its object with the matching
// SDL call when it goes out of scope. Internal to src/platform/sdl (it includes the SDL headers).

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>
#include <mutex>

#include "platform/sdl/SdlTtfLock.h"

namespace gloom::sdl {

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct FontDeleter {
    void operator()(TTF_Font* f) const {
        std::lock_guard hold(ttfLock());
        TTF_CloseFont(f);
    }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct AudioStreamDeleter {
    void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, FontDeleter>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
using AudioStreamHandle = std::unique_ptr<SDL_AudioStream, AudioStreamDeleter>;

}  // namespace gloom::sdl

namespace gloom::sdl {

// Holds SDL subsystems (reference counted by SDL) for as long as it lives.
class Subsystems {
public:
    explicit Subsystems(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
    ~Subsystems() {
        if (ok_) SDL_QuitSubSystem(flags_);
    }
    Subsystems(const Subsystems&) = delete;
    Subsystems& operator=(const Subsystems&) = delete;
    bool ok() const { return ok_; }

private:
    Uint32 flags_;
    bool ok_;
};

// Holds SDL_ttf (reference counted by SDL_ttf) for as long as it lives.
class TtfLibrary {
public:
    TtfLibrary() : ok_(start()) {}
    ~TtfLibrary() {
        std::lock_guard hold(ttfLock());
        if (ok_) TTF_Quit();
    }
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;
    bool ok() const { return ok_; }

private:
    static bool start() {
        std::lock_guard hold(ttfLock());
        return TTF_Init() == 0;
    }

    bool ok_;
};

}  // namespace gloom::sdl

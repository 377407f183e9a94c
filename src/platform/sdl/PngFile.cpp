#include "platform/sdl/PngFile.h"

#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace gloom {

namespace {

// An SDL stream that collects what is written to it in memory: SDL_image does not report every failed
// write to a file, so the PNG is made in memory and written to its file here, with every error seen.
struct MemoryStream {
    std::vector<unsigned char> bytes;
    std::size_t at = 0;

    static MemoryStream& of(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }
    static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(of(rw).bytes.size()); }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        MemoryStream& m = of(rw);
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                                                : static_cast<Sint64>(m.bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start of a PNG in memory");
        m.at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(m.at);
    }
    static std::size_t read(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
    static std::size_t write(SDL_RWops* rw, const void* from, std::size_t size, std::size_t count) {
        MemoryStream& m = of(rw);
        const std::size_t n = size * count;
        if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
        std::memcpy(m.bytes.data() + m.at, from, n);
        m.at += n;
        return count;
    }
    static int close(SDL_RWops*) { return 0; }
};

struct RwFree {
    void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};

}  // namespace

bool savePngFile(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    // The surface borrows the image's bytes: RGBA32 is R, G, B, A in memory, as Rgba8 is.
    sdl::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels().data()),
                                                                  image.width(), image.height(), 32, image.width() * 4,
                                                                  SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    MemoryStream png;
    std::unique_ptr<SDL_RWops, RwFree> stream(SDL_AllocRW());
    if (!stream) return false;
    stream->size = MemoryStream::size;
    stream->seek = MemoryStream::seek;
    stream->read = MemoryStream::read;
    stream->write = MemoryStream::write;
    stream->close = MemoryStream::close;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    if (IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0 || png.bytes.empty()) return false;

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.bytes.data()), static_cast<std::streamsize>(png.bytes.size()));
    file.close();  // a full disk shows here, when the last bytes are flushed
    return !file.fail();
}

std::optional<Image> loadPngFile(const std::string& path) {
    sdl::SurfaceHandle loaded(IMG_Load(path.c_str()));
    if (!loaded) return std::nullopt;
    sdl::SurfaceHandle rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.at(0, y), static_cast<const Uint8*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace gloom

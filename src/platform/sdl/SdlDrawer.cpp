#include "platform/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextureCache.h"

namespace gloom {

namespace {

Uint8 channel(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

int horizontalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return -1;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return 1;
        default:
            return 0;
    }
}

int verticalOf(TextAlign a) {
    switch (a) {
        case TextAlign::UpperLeft:
        case TextAlign::UpperCenter:
        case TextAlign::UpperRight:
            return -1;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return 1;
        default:
            return 0;
    }
}

}  // namespace

struct SdlDrawer::Impl {
    SDL_Renderer* renderer;
    sdl::SdlFonts fonts;
    sdl::SdlTextCache texts;
    sdl::SdlTextureCache textures;
    sdl::SdlSpriteCache sprites;
    bool software = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clipOn = false;
    SDL_Rect clip{};

    Impl(SDL_Renderer* r, FontPaths paths, std::size_t capacity)
        : renderer(r), fonts(std::move(paths)), texts(capacity) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    void setClip(const DrawItem& item) {
        if (item.clipW <= 0 || item.clipH <= 0) {
            if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
            clipOn = false;
            return;
        }
        int x0 = static_cast<int>(std::floor(item.clipX + 0.5f)), y0 = static_cast<int>(std::floor(item.clipY + 0.5f));
        int x1 = static_cast<int>(std::floor(item.clipX + item.clipW + 0.5f));
        int y1 = static_cast<int>(std::floor(item.clipY + item.clipH + 0.5f));
        SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (clipOn && r.x == clip.x && r.y == clip.y && r.w == clip.w && r.h == clip.h) return;
        clip = r;
        clipOn = true;
        SDL_RenderSetClipRect(renderer, &clip);
    }

    // Two triangles covering an axis-aligned rectangle: its bounds and which of its four vertices sits
    // at each corner (top-left, top-right, bottom-right, bottom-left).
    struct Quad {
        const DrawVertex* v;
        float x0, y0, x1, y1;
        int corner[4];
    };

    // `v` holds 4 vertices and `idx` 6 indices into them (0..3).
    static bool axisAlignedQuad(const DrawVertex* v, const int* idx, Quad& q) {
        q.v = v;
        q.x0 = q.x1 = v[0].position.x;
        q.y0 = q.y1 = v[0].position.y;
        for (int i = 1; i < 4; ++i) {
            q.x0 = std::min(q.x0, v[i].position.x);
            q.x1 = std::max(q.x1, v[i].position.x);
            q.y0 = std::min(q.y0, v[i].position.y);
            q.y1 = std::max(q.y1, v[i].position.y);
        }
        if (q.x1 - q.x0 < 1 || q.y1 - q.y0 < 1) return false;
        std::fill(std::begin(q.corner), std::end(q.corner), -1);
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = v[i].position;
            bool left = p.x == q.x0, right = p.x == q.x1, top = p.y == q.y0, bottom = p.y == q.y1;
            if (!(left || right) || !(top || bottom)) return false;
            int c = top ? (left ? 0 : 1) : (right ? 2 : 3);
            if (q.corner[c] >= 0) return false;
            q.corner[c] = i;
        }
        float area = 0;
        for (int t = 0; t < 6; t += 3) {
            int a = idx[t], b = idx[t + 1], c = idx[t + 2];
            if (a < 0 || b < 0 || c < 0 || a > 3 || b > 3 || c > 3) return false;
            area += std::fabs(cross(v[b].position - v[a].position, v[c].position - v[a].position)) * 0.5f;
        }
        return std::fabs(area - (q.x1 - q.x0) * (q.y1 - q.y0)) <= 0.5f;
    }

    static bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

    // An untextured rectangle whose colour changes along at most one axis (flat fills and background
    // gradients) is drawn as filled bands: software renderers fill far faster than they shade.
    bool fillRect(const Quad& q) {
        const DrawVertex* v = q.v;
        SDL_Color tl = toSdl(v[q.corner[0]].color), tr = toSdl(v[q.corner[1]].color);
        SDL_Color br = toSdl(v[q.corner[2]].color), bl = toSdl(v[q.corner[3]].color);
        bool vertical = same(tl, tr) && same(bl, br);    // colour changes with y only
        bool horizontal = same(tl, bl) && same(tr, br);  // with x only
        if (!vertical && !horizontal) return false;
        Color from = v[q.corner[0]].color;
        Color to = vertical ? v[q.corner[3]].color : v[q.corner[1]].color;
        float start = vertical ? q.y0 : q.x0, end = vertical ? q.y1 : q.x1;
        int first = static_cast<int>(std::floor(start + 0.5f)), last = static_cast<int>(std::floor(end + 0.5f));
        int bandStart = first;
        SDL_Color bandColour{};
        auto flush = [&](int upTo) {
            if (upTo <= bandStart || bandColour.a == 0) return;
            SDL_FRect r = vertical ? SDL_FRect{q.x0, float(bandStart), q.x1 - q.x0, float(upTo - bandStart)}
                                   : SDL_FRect{float(bandStart), q.y0, float(upTo - bandStart), q.y1 - q.y0};
            SDL_SetRenderDrawBlendMode(renderer, bandColour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, bandColour.r, bandColour.g, bandColour.b, bandColour.a);
            SDL_RenderFillRectF(renderer, &r);
        };
        for (int line = first; line < last; ++line) {
            float t = std::clamp((float(line) + 0.5f - start) / (end - start), 0.0f, 1.0f);
            SDL_Color c = toSdl(lerp(from, to, t));
            if (line == first) {
                bandColour = c;
            } else if (!same(c, bandColour)) {
                flush(line);
                bandStart = line;
                bandColour = c;
            }
        }
        flush(last);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    // Software renderers only: a scaled or tinted sprite quad is drawn from a copy prepared at its size
    // and colour (see SdlSpriteCache).
    bool preparedCopy(const Quad& q, TextureId textureId, const TextureStore& store) {
        const DrawVertex* v = q.v;
        SDL_Color c = toSdl(v[0].color);
        for (int i = 1; i < 4; ++i) {
            if (!same(toSdl(v[i].color), c)) return false;
        }
        if (c.a == 0) return true;  // nothing to draw
        Vec2 a = v[q.corner[0]].uv, b = v[q.corner[2]].uv;
        Vec2 tr = v[q.corner[1]].uv, bl = v[q.corner[3]].uv;
        if (std::fabs(tr.x - b.x) > 1e-4f || std::fabs(tr.y - a.y) > 1e-4f || std::fabs(bl.x - a.x) > 1e-4f ||
            std::fabs(bl.y - b.y) > 1e-4f) {
            return false;  // rotated or skewed mapping
        }
        const Image& image = store.image(textureId);
        if (image.empty()) return false;
        sdl::SpriteKey key;
        key.texture = textureId;
        key.version = store.version(textureId);
        key.u0 = static_cast<int>(std::lround(a.x * image.width() * 16));
        key.v0 = static_cast<int>(std::lround(a.y * image.height() * 16));
        key.u1 = static_cast<int>(std::lround(b.x * image.width() * 16));
        key.v1 = static_cast<int>(std::lround(b.y * image.height() * 16));
        key.width = static_cast<int>(std::lround(q.x1 - q.x0));
        key.height = static_cast<int>(std::lround(q.y1 - q.y0));
        key.rgba = (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
        bool white = key.rgba == 0xffffffffu;
        bool unscaled = key.u1 - key.u0 == key.width * 16 && key.v1 - key.v0 == key.height * 16;
        if (white && unscaled) return false;  // the direct copy is already fast
        SDL_Texture* prepared = sprites.get(renderer, store, key);
        if (!prepared) return false;
        SDL_Rect dst{static_cast<int>(std::floor(q.x0 + 0.5f)), static_cast<int>(std::floor(q.y0 + 0.5f)), key.width,
                     key.height};
        SDL_RenderCopy(renderer, prepared, nullptr, &dst);
        return true;
    }

    // Software renderers only: fills and prepared copies for axis-aligned quads.
    bool fastQuad(const Quad& q, TextureId textureId, const TextureStore& store) {
        return textureId == 0 ? fillRect(q) : preparedCopy(q, textureId, store);
    }

    void appendGeometry(const DrawVertex* v, int count, const int* idx, int indexCount) {
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < count; ++i) {
            vertices.push_back(
                SDL_Vertex{{v[i].position.x, v[i].position.y}, toSdl(v[i].color), {v[i].uv.x, v[i].uv.y}});
        }
        for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    }

    // Draws the waiting triangles; the texture is uploaded when first needed.
    void flushGeometry(TextureId textureId, const TextureStore& store) {
        if (!indices.empty()) {
            SDL_Texture* texture = textureId == 0 ? nullptr : textures.get(renderer, store, textureId);
            if (texture || textureId == 0) {
                SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                                   indices.data(), static_cast<int>(indices.size()));
            }
        }
        vertices.clear();
        indices.clear();
    }

    void drawTriangles(const DrawItem& item, const TextureStore& store) {
        if (item.vertices.empty()) return;
        vertices.clear();
        indices.clear();
        const int nv = static_cast<int>(item.vertices.size()), ni = static_cast<int>(item.indices.size());
        if (ni == 0) {
            static const int tri[3] = {0, 1, 2};
            for (int t = 0; t + 3 <= nv; t += 3) appendGeometry(&item.vertices[std::size_t(t)], 3, tri, 3);
        } else if (software && ni % 6 == 0 && nv * 6 == ni * 4) {
            // Quads (one or batched), four vertices and six indices each: each axis-aligned one may take
            // a fast path; the others are drawn as triangles, keeping the order of the list.
            bool quads = true;
            for (int i = 0; i < ni && quads; ++i) {
                int local = item.indices[std::size_t(i)] - i / 6 * 4;
                quads = local >= 0 && local < 4;
            }
            for (int k = 0; quads && k < nv / 4; ++k) {
                int local[6];
                for (int i = 0; i < 6; ++i) local[i] = item.indices[std::size_t(k * 6 + i)] - k * 4;
                const DrawVertex* v = &item.vertices[std::size_t(k * 4)];
                Quad q;
                if (axisAlignedQuad(v, local, q)) {
                    flushGeometry(item.texture, store);
                    if (fastQuad(q, item.texture, store)) continue;
                }
                appendGeometry(v, 4, local, 6);
            }
            if (!quads) appendGeometry(item.vertices.data(), nv, item.indices.data(), ni);
        } else {
            for (int i : item.indices) {
                if (i < 0 || i >= nv) return;  // a broken item draws nothing
            }
            appendGeometry(item.vertices.data(), nv, item.indices.data(), ni);
        }
        flushGeometry(item.texture, store);
    }

    void drawText(const DrawItem& item) {
        if (item.text.empty() || item.color.a <= 0) return;
        int size = std::clamp(static_cast<int>(std::lround(item.fontSize)), 1, 512);
        TTF_Font* font = fonts.get(size, item.bold);
        if (!font) return;
        sdl::TextKey key{item.text, size, item.bold, 0, horizontalOf(item.align)};
        int maxWidth = static_cast<int>(std::floor(item.w));
        if (maxWidth > 0) {
            int tw = 0, th = 0;
            bool multiLine = item.text.find('\n') != std::string::npos;
            if (multiLine || (TTF_SizeUTF8(font, item.text.c_str(), &tw, &th) == 0 && tw > maxWidth)) {
                key.wrapWidth = maxWidth;
            }
        }
        if (key.wrapWidth == 0) key.align = 0;  // one line: the alignment is the placement only
        const sdl::TextTexture* t = texts.get(renderer, fonts, key);
        if (!t) return;
        float x = item.x, y = item.y;
        int h = horizontalOf(item.align), v = verticalOf(item.align);
        if (h == 0) x += (item.w - t->width) * 0.5f;
        if (h > 0) x += item.w - t->width;
        if (v == 0) y += (item.h - t->height) * 0.5f;
        if (v > 0) y += item.h - t->height;
        SDL_Rect dst{static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)), t->width,
                     t->height};
        SDL_Color c = toSdl(item.color);
        SDL_SetTextureColorMod(t->texture.get(), c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t->texture.get(), c.a);
        SDL_RenderCopy(renderer, t->texture.get(), nullptr, &dst);
    }
};

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, FontPaths fonts, std::size_t textCacheCapacity)
    : impl_(std::make_unique<Impl>(renderer, std::move(fonts), textCacheCapacity)) {}

SdlDrawer::~SdlDrawer() = default;

void SdlDrawer::draw(const DrawList& list, const TextureStore& textures) {
    SDL_Renderer* r = impl_->renderer;
    SDL_RenderSetClipRect(r, nullptr);
    impl_->clipOn = false;
    impl_->sprites.beginFrame();
    SDL_Color clear = toSdl(list.clearColor);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.items) {
        impl_->setClip(item);
        if (impl_->clipOn && (impl_->clip.w == 0 || impl_->clip.h == 0)) continue;
        if (item.kind == DrawItem::Kind::Text) {
            impl_->drawText(item);
        } else {
            impl_->drawTriangles(item, textures);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
    impl_->clipOn = false;
}

bool SdlDrawer::fontsAvailable() {
    return impl_->fonts.available();
}
std::size_t SdlDrawer::textureUploads() const {
    return impl_->textures.uploads() + impl_->sprites.made();
}
std::size_t SdlDrawer::cachedTexts() const {
    return impl_->texts.size();
}
std::size_t SdlDrawer::textCacheCapacity() const {
    return impl_->texts.capacity();
}

}  // namespace gloom

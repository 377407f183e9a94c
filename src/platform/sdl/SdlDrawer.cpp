#include "platform/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/sdl/DrawListSignature.h"
#include "platform/sdl/SdlDamage.h"
#include "platform/sdl/SdlFillCache.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SdlTextLayout.h"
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

int pixel(float v) {
    return static_cast<int>(std::floor(v + 0.5f));
}

// An item's clip rectangle in whole pixels; false when it has none.
bool clipOf(const DrawItem& item, SDL_Rect& r) {
    if (item.clipW <= 0 || item.clipH <= 0) return false;
    int x0 = pixel(item.clipX), y0 = pixel(item.clipY);
    int x1 = pixel(item.clipX + item.clipW), y1 = pixel(item.clipY + item.clipH);
    r = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return true;
}

bool validIndices(const DrawItem& item) {
    const int nv = static_cast<int>(item.vertices.size());
    for (int i : item.indices) {
        if (i < 0 || i >= nv) return false;
    }
    return true;
}

int triangleCount(const DrawItem& item) {
    return static_cast<int>(item.indices.empty() ? item.vertices.size() / 3 : item.indices.size() / 3);
}

// The vertex at corner k (0..2) of triangle t.
int cornerOf(const DrawItem& item, int t, int k) {
    return item.indices.empty() ? t * 3 + k : item.indices[std::size_t(t * 3 + k)];
}

}  // namespace

struct SdlDrawer::Impl {
    SDL_Renderer* renderer;
    sdl::SdlFonts fonts;
    sdl::SdlTextCache texts;
    sdl::SdlTextLayout layouts;
    sdl::SdlTextureCache textures;
    sdl::SdlSpriteCache sprites;
    sdl::SdlFillCache solidTiles;
    bool software = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    bool clipOn = false;
    SDL_Rect clip{};
    SDL_Rect viewport{};  // the renderer's viewport at the start of the frame (clip rects are inside it)
    sdl::SdlDamage damage;
    bool damageOn = false;  // drawing one damaged part: every clip is cut to it
    SDL_Rect damageRect{};
    std::vector<sdl::ItemMark> marks;
    std::vector<SDL_Rect> parts;

    Impl(SDL_Renderer* r, FontPaths paths, std::size_t capacity)
        : renderer(r), fonts(std::move(paths)), texts(capacity) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    void setClip(const DrawItem& item) {
        SDL_Rect r;
        bool clipped = clipOf(item, r);
        if (damageOn) {
            SDL_Rect cut{0, 0, 0, 0};
            if (!clipped)
                r = damageRect;
            else if (!SDL_IntersectRect(&r, &damageRect, &cut))
                r = SDL_Rect{damageRect.x, damageRect.y, 0, 0};
            else
                r = cut;
            clipped = true;
        }
        if (!clipped) {
            if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
            clipOn = false;
            return;
        }
        if (clipOn && r.x == clip.x && r.y == clip.y && r.w == clip.w && r.h == clip.h) return;
        clip = r;
        clipOn = true;
        SDL_RenderSetClipRect(renderer, &clip);
    }

    // The part of the viewport that the current item may touch, in viewport coordinates.
    SDL_Rect visible() const {
        SDL_Rect all{0, 0, viewport.w, viewport.h}, out{};
        if (!clipOn) return all;
        return SDL_IntersectRect(&all, &clip, &out) ? out : SDL_Rect{0, 0, 0, 0};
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
        // The two triangles must share a diagonal (then each covers one half of the rectangle); two
        // triangles sharing a side would overlap and leave a gap.
        int uses[4] = {0, 0, 0, 0};
        for (int t = 0; t < 6; ++t) {
            if (idx[t] < 0 || idx[t] > 3) return false;
            ++uses[idx[t]];
        }
        for (int k = 0; k < 3; ++k) {
            if (idx[k] == idx[(k + 1) % 3] || idx[3 + k] == idx[3 + (k + 1) % 3]) return false;
        }
        const int a = q.corner[0], c = q.corner[2];
        const int b = q.corner[1], d = q.corner[3];
        bool diagonalAC = uses[a] == 2 && uses[c] == 2 && uses[b] == 1 && uses[d] == 1;
        bool diagonalBD = uses[b] == 2 && uses[d] == 2 && uses[a] == 1 && uses[c] == 1;
        return diagonalAC || diagonalBD;
    }

    static bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

    // Whether the colour of a quad changes along y only (vertical), x only, or both (not fillable).
    static bool fillable(const Quad& q, bool& vertical) {
        const DrawVertex* v = q.v;
        SDL_Color tl = toSdl(v[q.corner[0]].color), tr = toSdl(v[q.corner[1]].color);
        SDL_Color br = toSdl(v[q.corner[2]].color), bl = toSdl(v[q.corner[3]].color);
        vertical = same(tl, tr) && same(bl, br);
        bool horizontal = same(tl, bl) && same(tr, br);
        return vertical || horizontal;
    }

    static bool opaque(const Quad& q) {
        for (int i = 0; i < 4; ++i) {
            if (toSdl(q.v[i].color).a != 255) return false;
        }
        return true;
    }

    // A large translucent rectangle of one colour as copies of that colour's opaque tile (see
    // SdlFillCache); false when it is small or no tile can be made.
    bool translucentFill(const SDL_Rect& r, SDL_Color c) {
        const int tile = sdl::SdlFillCache::kTile;
        if (r.w * r.h < 128 * 128) return false;
        SDL_Rect view = visible(), part{};
        if (!SDL_IntersectRect(&r, &view, &part)) return true;  // out of sight
        SDL_Texture* texture = solidTiles.get(renderer, (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
        if (!texture) return false;
        SDL_SetTextureAlphaMod(texture, c.a);
        for (int y = part.y; y < part.y + part.h; y += tile) {
            for (int x = part.x; x < part.x + part.w; x += tile) {
                SDL_Rect dst{x, y, std::min(tile, part.x + part.w - x), std::min(tile, part.y + part.h - y)};
                SDL_Rect src{0, 0, dst.w, dst.h};
                SDL_RenderCopy(renderer, texture, &src, &dst);
            }
        }
        return true;
    }

    // An untextured rectangle whose colour changes along at most one axis (flat fills and background
    // gradients) is drawn as filled bands: software renderers fill far faster than they shade. Its
    // edges are rounded to whole pixels.
    bool fillRect(const Quad& q) {
        bool vertical = false;
        if (!fillable(q, vertical)) return false;
        const DrawVertex* v = q.v;
        Color from = v[q.corner[0]].color;
        Color to = vertical ? v[q.corner[3]].color : v[q.corner[1]].color;
        float start = vertical ? q.y0 : q.x0, end = vertical ? q.y1 : q.x1;
        int first = pixel(start), last = pixel(end);
        const int x0 = pixel(q.x0), x1 = pixel(q.x1), y0 = pixel(q.y0), y1 = pixel(q.y1);
        int bandStart = first;
        SDL_Color bandColour{};
        auto flush = [&](int upTo) {
            if (upTo <= bandStart || bandColour.a == 0) return;
            SDL_Rect r = vertical ? SDL_Rect{x0, bandStart, x1 - x0, upTo - bandStart}
                                  : SDL_Rect{bandStart, y0, upTo - bandStart, y1 - y0};
            if (bandColour.a < 255 && translucentFill(r, bandColour)) return;
            SDL_SetRenderDrawBlendMode(renderer, bandColour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, bandColour.r, bandColour.g, bandColour.b, bandColour.a);
            SDL_RenderFillRect(renderer, &r);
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

    // Software renderers only: a scaled or tinted sprite quad is drawn from copies prepared at its size
    // and colour (see SdlSpriteCache), tile by tile; tiles out of view are skipped and blank ones are
    // not drawn.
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
        if (key.width <= 0 || key.height <= 0) return false;
        const int left = pixel(q.x0), top = pixel(q.y0);
        const SDL_Rect view = visible();
        if (view.w <= 0 || view.h <= 0) return true;
        // The tiles that overlap the visible part of the quad.
        const int tile = sdl::SdlSpriteCache::kTile;
        const int fromX = std::max(0, view.x - left) / tile, toX = std::min(key.width, view.x + view.w - left);
        const int fromY = std::max(0, view.y - top) / tile, toY = std::min(key.height, view.y + view.h - top);
        for (int ty = fromY * tile; ty < toY; ty += tile) {
            for (int tx = fromX * tile; tx < toX; tx += tile) {
                key.tileX = tx;
                key.tileY = ty;
                const int w = sdl::SdlSpriteCache::tileWidth(key), h = sdl::SdlSpriteCache::tileHeight(key);
                if (const sdl::SpriteTile* prepared = sprites.get(renderer, store, key)) {
                    if (prepared->blank) continue;
                    SDL_Rect dst{left + tx, top + ty, w, h};
                    SDL_RenderCopy(renderer, prepared->texture.get(), nullptr, &dst);
                    continue;
                }
                // No tile could be made (the renderer is out of textures): this tile's part of the
                // quad, the slow way.
                auto at = [&](int x, int y) {
                    float fx = float(x) / float(key.width), fy = float(y) / float(key.height);
                    DrawVertex out;
                    out.position = {float(left + x), float(top + y)};
                    out.uv = {a.x + (b.x - a.x) * fx, a.y + (b.y - a.y) * fy};
                    out.color = v[0].color;
                    return out;
                };
                const DrawVertex part[4] = {at(tx, ty), at(tx + w, ty), at(tx + w, ty + h), at(tx, ty + h)};
                static const int two[6] = {0, 1, 2, 0, 2, 3};
                appendGeometry(part, 4, two, 6);
                flushGeometry(textureId, store);
            }
        }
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

    // Triangles t and t + 1 of an item as an axis-aligned rectangle, when they make one; `corners` holds
    // the quad's four vertices.
    static bool pairAt(const DrawItem& item, int t, DrawVertex (&corners)[4], Quad& q) {
        if (t + 1 >= triangleCount(item)) return false;
        // The pair's distinct vertices (at most four) and its six corners among them.
        int global[4], count = 0, local[6];
        for (int k = 0; k < 6; ++k) {
            int g = cornerOf(item, t + k / 3, k % 3), at = 0;
            while (at < count && global[at] != g) ++at;
            if (at == count) {
                if (count == 4) return false;
                global[count++] = g;
            }
            local[k] = at;
        }
        if (count != 4) return false;
        for (int i = 0; i < 4; ++i) corners[i] = item.vertices[std::size_t(global[i])];
        return axisAlignedQuad(corners, local, q);
    }

    // Draws an item's triangles from `first` on.
    void drawTriangles(const DrawItem& item, const TextureStore& store, int first = 0) {
        if (item.vertices.empty() || !validIndices(item)) return;  // a broken item draws nothing
        vertices.clear();
        indices.clear();
        const int count = triangleCount(item);
        if (!software) {
            if (item.indices.empty()) {
                static const int tri[3] = {0, 1, 2};
                for (int t = 0; t < count; ++t) appendGeometry(&item.vertices[std::size_t(t * 3)], 3, tri, 3);
            } else {
                appendGeometry(item.vertices.data(), static_cast<int>(item.vertices.size()), item.indices.data(),
                               count * 3);
            }
            flushGeometry(item.texture, store);
            return;
        }
        // Software renderers: each pair of triangles that makes an axis-aligned rectangle may take a fast
        // path; the other triangles are drawn as they are, keeping the order of the list.
        for (int t = first; t < count;) {
            DrawVertex corners[4];
            Quad q;
            if (pairAt(item, t, corners, q)) {
                flushGeometry(item.texture, store);
                if (fastQuad(q, item.texture, store)) {
                    t += 2;
                    continue;
                }
            }
            const DrawVertex one[3] = {item.vertices[std::size_t(cornerOf(item, t, 0))],
                                       item.vertices[std::size_t(cornerOf(item, t, 1))],
                                       item.vertices[std::size_t(cornerOf(item, t, 2))]};
            static const int tri[3] = {0, 1, 2};
            appendGeometry(one, 3, tri, 3);
            ++t;
        }
        flushGeometry(item.texture, store);
    }

    // Where drawing may start: everything before it is hidden under opaque fills that together cover
    // the whole viewport (a camera's clear colour under a full-screen gradient, say), so neither it nor
    // the clear colour need drawing. Software renderers only, where each covered pixel costs.
    struct Start {
        std::size_t item = 0;
        int triangle = 0;
        bool covered = false;  // false: draw everything, from the clear colour on
    };
    std::vector<unsigned char> rows;
    std::vector<std::pair<int, SDL_Rect>> fills;

    Start hiddenBefore(const DrawList& list) {
        const int width = viewport.w, height = viewport.h;
        if (!software || width <= 0 || height <= 0) return {};
        rows.assign(std::size_t(height), 0);
        int open = height;  // rows not covered yet
        for (std::size_t i = list.items.size(); i-- > 0;) {
            const DrawItem& item = list.items[i];
            if (item.kind != DrawItem::Kind::Triangles || item.texture != 0 || item.vertices.empty() ||
                !validIndices(item)) {
                continue;
            }
            SDL_Rect c{0, 0, width, height};
            if (clipOf(item, c) && (c.x > 0 || c.x + c.w < width)) continue;  // cannot span the width
            const int top = std::max(0, c.y), bottom = std::min(height, c.y + c.h);
            if (top >= bottom) continue;
            // The item's opaque full-width fills, in the order drawTriangles pairs its triangles.
            fills.clear();
            const int count = triangleCount(item);
            for (int t = 0; t < count;) {
                DrawVertex corners[4];
                Quad q;
                bool vertical = false;
                if (!pairAt(item, t, corners, q) || !fillable(q, vertical)) {
                    ++t;
                    continue;
                }
                if (opaque(q) && pixel(q.x0) <= 0 && pixel(q.x1) >= width) {
                    int y0 = std::max(top, pixel(q.y0)), y1 = std::min(bottom, pixel(q.y1));
                    if (y0 < y1) fills.push_back({t, SDL_Rect{0, y0, width, y1 - y0}});
                }
                t += 2;
            }
            for (auto f = fills.rbegin(); f != fills.rend(); ++f) {
                for (int y = f->second.y; y < f->second.y + f->second.h; ++y) {
                    if (!rows[std::size_t(y)]) {
                        rows[std::size_t(y)] = 1;
                        --open;
                    }
                }
                if (open == 0) return {i, f->first, true};
            }
        }
        return {};
    }

    // The text texture of a text item and where it lands (viewport pixels); nullptr when nothing shows.
    const sdl::TextTexture* placeText(const DrawItem& item, SDL_Rect& dst) {
        if (item.text.empty() || item.color.a <= 0) return nullptr;
        int size = std::clamp(static_cast<int>(std::lround(item.fontSize)), 1, 512);
        TTF_Font* font = fonts.get(size, item.bold);
        if (!font) return nullptr;
        // Broken into lines as the text measurer breaks them; the texture only follows the line feeds.
        const sdl::TextLayout& lines =
            layouts.layOut(font, size, item.bold, item.text, item.wrap ? sdl::wrapPixels(item.w) : 0);
        sdl::TextKey key{lines.lines, size, item.bold, 0, lines.lineCount > 1 ? horizontalOf(item.align) : 0};
        const sdl::TextTexture* t = texts.get(renderer, fonts, key);
        if (!t) return nullptr;
        float x = item.x, y = item.y;
        int h = horizontalOf(item.align), v = verticalOf(item.align);
        if (h == 0) x += (item.w - t->width) * 0.5f;
        if (h > 0) x += item.w - t->width;
        if (v == 0) y += (item.h - t->height) * 0.5f;
        if (v > 0) y += item.h - t->height;
        dst = SDL_Rect{static_cast<int>(std::floor(x + 0.5f)), static_cast<int>(std::floor(y + 0.5f)), t->width,
                       t->height};
        return t;
    }

    void drawText(const DrawItem& item) {
        SDL_Rect dst;
        const sdl::TextTexture* t = placeText(item, dst);
        if (!t) return;
        SDL_Color c = toSdl(item.color);
        SDL_SetTextureColorMod(t->texture.get(), c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t->texture.get(), c.a);
        const double angle = std::remainder(static_cast<double>(item.angle), 360.0);
        if (std::fabs(angle) < 0.01) {
            SDL_RenderCopy(renderer, t->texture.get(), nullptr, &dst);
            return;
        }
        // Turned about the rect's centre (for a rect of no size, the anchor point).
        const SDL_Point pivot{static_cast<int>(std::lround(item.x + item.w * 0.5f)) - dst.x,
                              static_cast<int>(std::lround(item.y + item.h * 0.5f)) - dst.y};
        SDL_RenderCopyEx(renderer, t->texture.get(), nullptr, &dst, angle, &pivot, SDL_FLIP_NONE);
    }

    // The viewport pixels an item may touch: its vertices' (or its text's) bounds, a pixel wider for
    // rounding, inside its clip.
    SDL_Rect boundsOf(const DrawItem& item) {
        SDL_Rect r{0, 0, 0, 0};
        if (item.kind == DrawItem::Kind::Text) {
            if (!placeText(item, r)) return SDL_Rect{0, 0, 0, 0};
            if (std::fabs(std::remainder(static_cast<double>(item.angle), 360.0)) >= 0.01) {
                // Turned about the rect's centre: inside the circle through the text's far corners.
                const float cx = item.x + item.w * 0.5f, cy = item.y + item.h * 0.5f;
                const float far = std::hypot(std::max(std::fabs(r.x - cx), std::fabs(r.x + r.w - cx)),
                                             std::max(std::fabs(r.y - cy), std::fabs(r.y + r.h - cy)));
                r = SDL_Rect{int(std::floor(cx - far)), int(std::floor(cy - far)), int(std::ceil(2 * far)) + 1,
                             int(std::ceil(2 * far)) + 1};
            }
        } else {
            if (item.vertices.empty()) return r;
            float x0 = item.vertices[0].position.x, x1 = x0, y0 = item.vertices[0].position.y, y1 = y0;
            for (const DrawVertex& v : item.vertices) {
                x0 = std::min(x0, v.position.x);
                x1 = std::max(x1, v.position.x);
                y0 = std::min(y0, v.position.y);
                y1 = std::max(y1, v.position.y);
            }
            const float big = 1e6f;
            x0 = std::clamp(x0, -big, big), x1 = std::clamp(x1, -big, big);
            y0 = std::clamp(y0, -big, big), y1 = std::clamp(y1, -big, big);
            r = SDL_Rect{int(std::floor(x0)) - 1, int(std::floor(y0)) - 1, int(std::ceil(x1) - std::floor(x0)) + 2,
                         int(std::ceil(y1) - std::floor(y0)) + 2};
        }
        SDL_Rect clipRect, out{0, 0, 0, 0};
        if (clipOf(item, clipRect)) return SDL_IntersectRect(&r, &clipRect, &out) ? out : SDL_Rect{0, 0, 0, 0};
        return r;
    }

    void drawItems(const DrawList& list, const TextureStore& store, const Start& start, const SDL_Rect* part) {
        if (!start.covered) {
            SDL_Color clear = toSdl(list.clearColor);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderFillRect(renderer, part);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (std::size_t i = start.item; i < list.items.size(); ++i) {
            const DrawItem& item = list.items[i];
            if (part) {
                const SDL_Rect& b = marks[i - start.item].bounds;
                if (!SDL_HasIntersection(&b, part)) continue;
            }
            setClip(item);
            if (clipOn && (clip.w == 0 || clip.h == 0)) continue;
            if (item.kind == DrawItem::Kind::Text) {
                drawText(item);
            } else {
                drawTriangles(item, store, i == start.item ? start.triangle : 0);
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        clipOn = false;
    }
};

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, FontPaths fonts, std::size_t textCacheCapacity)
    : impl_(std::make_unique<Impl>(renderer, std::move(fonts), textCacheCapacity)) {}

SdlDrawer::~SdlDrawer() = default;

void SdlDrawer::draw(const DrawList& list, const TextureStore& textures, bool onlyChanges) {
    Impl& m = *impl_;
    SDL_Renderer* r = m.renderer;
    SDL_RenderSetClipRect(r, nullptr);
    m.clipOn = false;
    SDL_RenderGetViewport(r, &m.viewport);
    const Impl::Start start = m.hiddenBefore(list);
    if (!m.software) onlyChanges = false;  // a GPU's back buffer holds no earlier frame
    m.marks.clear();
    if (onlyChanges) {
        for (std::size_t i = start.item; i < list.items.size(); ++i) {
            const DrawItem& item = list.items[i];
            m.marks.push_back(sdl::ItemMark{drawItemSignature(item, textures), m.boundsOf(item)});
        }
    }
    const SDL_Color clear = toSdl(list.clearColor);
    const std::uint64_t key = (std::uint64_t(start.item) << 40) ^ (std::uint64_t(start.triangle) << 20) ^
                              (start.covered ? 1u : 0u) ^ (std::uint64_t(m.viewport.w) << 8) ^
                              (std::uint64_t(m.viewport.h) << 52) ^
                              (std::uint64_t((clear.r << 24) | (clear.g << 16) | (clear.b << 8) | clear.a) << 2);
    if (onlyChanges && m.damage.damaged(m.marks, key, m.viewport, m.parts)) {
        for (const SDL_Rect& part : m.parts) {
            m.damageOn = true;
            m.damageRect = part;
            m.drawItems(list, textures, start, &part);
        }
        m.damageOn = false;
    } else {
        m.drawItems(list, textures, start, nullptr);
    }
    if (onlyChanges) {
        m.damage.drawn(std::move(m.marks), key);
        m.marks = {};
    } else {
        m.damage.forget();
    }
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

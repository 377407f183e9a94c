#pragma once
// What one frame draws, back to front, in screen pixels (x right, y down from the top-left), built
// by the render and interface systems and consumed by a drawing backend (window or offscreen).

#include <string>
#include <vector>

#include "platform/object/Vector.h"
#include "platform/render/TextureStore.h"

namespace gloom {

struct DrawVertex {
    Vec2 position;  // screen pixels
    Vec2 uv;        // 0..1 over the texture
    Color color;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// The column of an alignment: -1 left, 0 centre, 1 right.
constexpr int horizontalOf(TextAlign a) {
    const int i = static_cast<int>(a) % 3;
    return i - 1;
}
// The row of an alignment: -1 upper, 0 middle, 1 lower.
constexpr int verticalOf(TextAlign a) {
    const int i = static_cast<int>(a) / 3;
    return i - 1;
}

struct DrawItem {
    enum class Kind { Triangles, Text } kind = Kind::Triangles;
    TextureId texture = 0;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // triangles; empty means vertices are already triangles
    // Text items: the text laid out inside rect (x, y top-left, w, h), at a pixel size.
    std::string text;
    float fontSize = 32;
    float x = 0, y = 0, w = 0, h = 0;
    TextAlign align = TextAlign::MiddleCenter;
    Color color;
    bool bold = false;
    bool wrap = true;  // Text items: lines break to fit w (false: only at line feeds)
    // Text items: turned by this many degrees, clockwise on screen, about the rect's centre.
    float angle = 0;
    // Optional clip rectangle (scroll views), in screen pixels; w <= 0 means none.
    float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

struct DrawList {
    int width = 0;
    int height = 0;
    Color clearColor = Color::black();
    std::vector<DrawItem> items;
    void clear() { items.clear(); }
};

}  // namespace gloom

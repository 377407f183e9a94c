#pragma once
// Text placed in the world: drawn as a text item at its object's position, characterSize world units
// high per line (times the object's vertical scale), placed around that point by `anchor` (MiddleCenter:
// centred on it; UpperLeft: starting at it and running right and down).

#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"

namespace gloom {

class TextMesh : public Renderer {
public:
    TextMesh() = default;
    explicit TextMesh(std::string t) : text(std::move(t)) {}

    std::string text;
    Color color = Color::white();
    float characterSize = 1;  // world units per line
    TextAlign anchor = TextAlign::MiddleCenter;
    bool bold = false;

    // Bounds estimated from the character count (0.6 of the line height per character).
    FloatRect bounds() const override;
    void draw(RenderContext& context) const override;
};

}  // namespace gloom

#pragma once
// A material: named colours and numbers that a renderer reads when it draws ("_Color", "_ColorTop"...),
// and an optional texture. Materials are shared between renderers and the components that tint them.

#include <map>
#include <memory>
#include <string>

#include "platform/object/Vector.h"
#include "platform/render/TextureStore.h"

namespace gloom {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    void setColor(const std::string& property, Color c) { colors_[property] = c; }
    // A colour never set reads as transparent black.
    Color getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const { return colors_.count(property) > 0; }

    void setFloat(const std::string& property, float v) { floats_[property] = v; }
    float getFloat(const std::string& property) const;  // 0 when never set
    bool hasFloat(const std::string& property) const { return floats_.count(property) > 0; }

    // The main colour, "_Color" (white until set).
    Color color() const { return hasColor("_Color") ? getColor("_Color") : Color::white(); }
    void setColor(Color c) { setColor("_Color", c); }

    TextureId texture = 0;

private:
    std::string name_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace gloom

#pragma once
// When it starts, makes the main camera draw with the replacement shader `minimapShader`, selected by
// the shader tag "Opaque".

#include <string>

#include "platform/object/Component.h"

namespace gloom {

class Minimap : public Component {
public:
    static constexpr const char* kShaderTag = "Opaque";

    std::string minimapShader;

    void start() override;
};

}  // namespace gloom

#pragma once
// A camera's replacement shader: the camera draws what it sees with `shader`, chosen for the parts whose
// shader carries `replacementTag`. The renderer has no shaders of its own, so for now this records the
// choice (the minimap look) for the drawing backend and the tests to read.

#include <string>

#include "platform/object/Component.h"

namespace gloom {

class ReplacementShader : public Component {
public:
    std::string shader;
    std::string replacementTag;
};

}  // namespace gloom

#pragma once
// A named builder of an object tree; the scene instantiates fresh copies of it.

#include <functional>
#include <string>

namespace gloom {

class SceneObject;

struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;  // fills the root object (already named) and its children
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace gloom

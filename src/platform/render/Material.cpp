/*
 * Lookups go through find, so asking for a name never set gives the default and adds no entry.
 */
#include "platform/render/Material.h"

namespace gloom {

Color Material::getColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::clear() : it->second;
}

float Material::getFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace gloom

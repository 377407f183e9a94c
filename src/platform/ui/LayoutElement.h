#pragma once
// Overrides what layouts see of a child: `ignoreLayout` leaves it where it is, and a preferred width
// or height of 0 or more replaces the size its graphic or layout would ask for.

#include "platform/object/Component.h"

namespace gloom {

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;
};

}  // namespace gloom

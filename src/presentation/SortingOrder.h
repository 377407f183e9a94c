#pragma once
// Sets the drawing order of its object's renderer to `Order` when it starts.

#include "platform/object/Component.h"

namespace gloom {

class SortingOrder : public Component {
public:
    int Order = 0;

    void start() override;
};

}  // namespace gloom

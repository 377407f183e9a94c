#pragma once
// Gives a decoration a little variety when it starts: a random turn of -10 to 10 degrees added to its z
// rotation, and a tint of its sprite taken from `gradient` at a random point.

#include "platform/object/Component.h"
#include "platform/render/Gradient.h"

namespace gloom {

class RandomColor : public Component {
public:
    static constexpr float kMaxTurn = 10;

    Gradient gradient;

    void start() override;
};

}  // namespace gloom

#pragma once
// Makes the button of its object usable 5 s of scaled time after it starts (the button is built not
// interactable).

#include "platform/object/Component.h"

namespace gloom {

class WaitForShow : public Component {
public:
    static constexpr float kDelay = 5;

    void start() override;
};

}  // namespace gloom

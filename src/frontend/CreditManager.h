#pragma once
// The credits scene's component: says in the log that the credits are open, logs the time scale
// every frame, and goes back home on close().

#include "platform/object/Component.h"

namespace gloom {

class CreditManager : public Component {
public:
    void start() override;
    void update() override;
    void close();
};

}  // namespace gloom

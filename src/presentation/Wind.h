#pragma once
// Gusts: endlessly sets the wind zone of its object to a random main strength in [-0.5, 1] and a random
// turbulence in [0, 1], then waits a random 0.1 to 0.2 s of scaled time.

#include "platform/object/Component.h"
#include "platform/routine/Routine.h"

namespace gloom {

class Wind : public Component {
public:
    void start() override;

private:
    Routine gusts();
};

}  // namespace gloom

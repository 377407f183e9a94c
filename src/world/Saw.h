#pragma once
// A saw: it cuts the ordinary bricks ("Brick") that enter its trigger, leaving its explosion effect
// where each one stood. Deadly bricks and everything else are left alone.

#include "platform/object/Component.h"
#include "platform/object/Template.h"

namespace gloom {

class Saw : public Component {
public:
    Template explosion;  // copied where a brick is cut

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace gloom

#pragma once
// The collision event of a soft body: sent after every physics step in which any of its point masses
// touches something solid, with one entry per touching contact.

#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

class Collider2D;
class SoftBody;

struct SoftBodyContact {
    // Body A is the soft body whose point mass touches; body B is the other soft body, or null when
    // the other side is a plain collider (then `colliderB` names it).
    SoftBody* bodyA = nullptr;
    SoftBody* bodyB = nullptr;
    Collider2D* colliderB = nullptr;
    int bodyApm = -1;   // edge point mass of body A
    int bodyBpmA = -1;  // on body B: the touching point mass and the next one along its edge
    int bodyBpmB = -1;
    Vec2 hitPt;   // world
    Vec2 normal;  // world, from body A toward the other side
    // A listener sets this to keep the two from colliding while this contact lasts (from the next
    // step on). A contact already ignored arrives with it set.
    bool ignore = false;
};

struct SoftBodyCollision {
    SoftBody* body = nullptr;  // the body that sends the event
    std::vector<SoftBodyContact> contacts;
};

}  // namespace gloom

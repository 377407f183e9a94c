#pragma once
// Carried by every Box2D fixture of the scene (its user data): which collider it belongs to and,
// for the point masses of a soft body, which body and point mass.

namespace gloom {

class Collider2D;
class SoftBody;

struct FixtureLink {
    Collider2D* collider = nullptr;  // for a soft body: its outline collider
    SoftBody* softBody = nullptr;
    int pointMass = -1;
};

}  // namespace gloom

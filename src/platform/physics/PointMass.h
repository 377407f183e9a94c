#pragma once
// One point mass of a soft body: an edge point (a small circle on the blob's outline) or the
// internal centre mass. Owned by its SoftBody; valid until the body is rebuilt or destroyed.

#include "platform/object/Vector.h"
#include "platform/physics/FixtureLink.h"

class b2Body;

namespace gloom {

class SoftBody;

class PointMass {
public:
    int index() const { return index_; }  // edge points 0..n-1, the centre n
    bool isEdge() const { return edge_; }
    SoftBody& body() const { return *owner_; }

    Vec2 position() const;
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    float mass() const;

    // Used by SoftBody.
    PointMass(SoftBody& owner, int index, bool edge) : owner_(&owner), index_(index), edge_(edge) {}
    b2Body* b2() const { return body_; }
    void setB2(b2Body* body) { body_ = body; }
    FixtureLink& link() { return link_; }

private:
    SoftBody* owner_;
    int index_;
    bool edge_;
    b2Body* body_ = nullptr;
    FixtureLink link_;
};

}  // namespace gloom

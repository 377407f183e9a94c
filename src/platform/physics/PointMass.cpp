/*
 * Reads and writes a point's motion directly on its Box2D body, keeping no copy; while there is no
 * body, reads give zero and setVelocity drops its value.
 */
#include "platform/physics/PointMass.h"

#include <box2d/box2d.h>

namespace gloom {

Vec2 PointMass::position() const {
    if (!body_) return {};
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

Vec2 PointMass::velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void PointMass::setVelocity(Vec2 velocity) {
    if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float PointMass::mass() const {
    return body_ ? body_->GetMass() : 0.0f;
}

}  // namespace gloom

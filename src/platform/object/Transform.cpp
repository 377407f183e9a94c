/*
 * Works out world placements on demand. A read of a world value goes through world(), which
 * refills its cache from the parent's when stale. World setters convert their argument to a local
 * value and pass it to the local setters, which mark the subtree stale. Re-parenting reads the
 * placement first, relinks, then restores it through those setters.
 */
#include "platform/object/Transform.h"

#include "platform/object/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace gloom {

namespace {
// An axis scaled to zero has no inverse and yields 0 rather than infinity or NaN: {4, 6, 1} by {2,
// 0, 1} gives {2, 0, 1}.
Vec3 safeDivide(Vec3 v, Vec3 by) {
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(v.x, by.x), div(v.y, by.y), div(v.z, by.z)};
}
}  // namespace

const Transform::World& Transform::world() const {
    if (!worldStale_) return world_;
    if (!parent_) {
        world_.position = localPosition_;
        world_.euler = localEuler_;
        world_.scale = localScale_;
    } else {
        const World& p = parent_->world();
        const Vec3 scaled{localPosition_.x * p.scale.x, localPosition_.y * p.scale.y, localPosition_.z * p.scale.z};
        // Scale, then turn, then shift. With the parent at (10, 0), turned 90 degrees and scaled
        // by 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
        world_.position = {p.position.x + p.cosZ * scaled.x - p.sinZ * scaled.y,
                           p.position.y + p.sinZ * scaled.x + p.cosZ * scaled.y, p.position.z + scaled.z};
        world_.euler = p.euler + localEuler_;
        world_.scale = {p.scale.x * localScale_.x, p.scale.y * localScale_.y, p.scale.z * localScale_.z};
    }
    const float a = world_.euler.z * kDegToRad;
    world_.cosZ = std::cos(a);
    world_.sinZ = std::sin(a);
    worldStale_ = false;
    return world_;
}

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setEulerAngles(Vec3 e) { setLocalEulerAngles(parent_ ? e - parent_->eulerAngles() : e); }

Vec3 Transform::transformPoint(Vec3 local) const {
    const World& w = world();
    const Vec3 scaled{local.x * w.scale.x, local.y * w.scale.y, local.z * w.scale.z};
    return {w.position.x + w.cosZ * scaled.x - w.sinZ * scaled.y, w.position.y + w.sinZ * scaled.x + w.cosZ * scaled.y,
            w.position.z + scaled.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
    const World& w = world();
    // The inverse turn: cos(-a) = cos(a), sin(-a) = -sin(a).
    const Vec3 d = worldPoint - w.position;
    const Vec3 r{w.cosZ * d.x + w.sinZ * d.y, -w.sinZ * d.x + w.cosZ * d.y, d.z};
    return safeDivide(r, w.scale);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its descendants keeps the links a tree; a cycle would make world()
    // recurse forever.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The world reads above left the cache fresh, so this marking gets through and raises the
    // change count.
    markWorldStale();
    owner_.refreshHierarchyActive();
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        setLocalScale(safeDivide(worldScale, parent_ ? parent_->lossyScale() : Vec3{1, 1, 1}));
    }
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = parent_; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace gloom

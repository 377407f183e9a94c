#include "platform/object/Transform.h"

#include "platform/object/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace gloom {

namespace {
Vec3 applyParent(const Transform& parent, Vec3 local) {
    Vec3 s = parent.lossyScale();
    float a = parent.eulerAngles().z * kDegToRad;
    float c = std::cos(a), n = std::sin(a);
    Vec3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
    Vec3 p = parent.position();
    return {p.x + c * scaled.x - n * scaled.y, p.y + n * scaled.x + c * scaled.y, p.z + scaled.z};
}
Vec3 removeParent(const Transform& parent, Vec3 world) {
    Vec3 s = parent.lossyScale();
    float a = -parent.eulerAngles().z * kDegToRad;
    float c = std::cos(a), n = std::sin(a);
    Vec3 d = world - parent.position();
    Vec3 r{c * d.x - n * d.y, n * d.x + c * d.y, d.z};
    auto safeDiv = [](float v, float by) { return by != 0.0f ? v / by : 0.0f; };
    return {safeDiv(r.x, s.x), safeDiv(r.y, s.y), safeDiv(r.z, s.z)};
}
}  // namespace

Vec3 Transform::position() const { return parent_ ? applyParent(*parent_, localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 p) { localPosition_ = parent_ ? removeParent(*parent_, p) : p; }

Vec3 Transform::eulerAngles() const { return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_; }

void Transform::setEulerAngles(Vec3 e) { localEuler_ = parent_ ? e - parent_->eulerAngles() : e; }

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec3 Transform::transformPoint(Vec3 local) const {
    float a = eulerAngles().z * kDegToRad;
    float c = std::cos(a), n = std::sin(a);
    Vec3 s = lossyScale();
    Vec3 scaled{local.x * s.x, local.y * s.y, local.z * s.z};
    Vec3 p = position();
    return {p.x + c * scaled.x - n * scaled.y, p.y + n * scaled.x + c * scaled.y, p.z + scaled.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    float a = -eulerAngles().z * kDegToRad;
    float c = std::cos(a), n = std::sin(a);
    Vec3 d = world - position();
    Vec3 r{c * d.x - n * d.y, n * d.x + c * d.y, d.z};
    Vec3 s = lossyScale();
    auto safeDiv = [](float v, float by) { return by != 0.0f ? v / by : 0.0f; };
    return {safeDiv(r.x, s.x), safeDiv(r.y, s.y), safeDiv(r.z, s.z)};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    Vec3 worldPos = position();
    Vec3 worldEuler = eulerAngles();
    Vec3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.refreshHierarchyActive();
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float v, float by) { return by != 0.0f ? v / by : 0.0f; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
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

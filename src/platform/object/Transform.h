#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the parent-child links.
// World placement composes the parents' positions, z rotations and scales (the game is 2D: rotations
// about x and y are kept and added up, but only the z rotation turns child positions). The world
// placement is worked out once after a change of this transform or of one above it, then read back.

#include <cstdint>
#include <vector>

#include "platform/object/Vector.h"

namespace gloom {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        markWorldStale();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        markWorldStale();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        markWorldStale();
    }

    Vec3 position() const { return world().position; }
    void setPosition(Vec3 p);
    Vec3 eulerAngles() const { return world().euler; }
    void setEulerAngles(Vec3 e);
    Vec3 lossyScale() const { return world().scale; }
    void translate(Vec3 d) { setPosition(position() + d); }
    // Grows whenever the world placement may have changed (here or above): the same count, the same
    // placement. Followers (colliders) compare it instead of the placement.
    std::uint64_t worldChanges() const { return worldChanges_; }

    // Converts between this transform's local space and world space (points).
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int siblingIndex() const;
    bool isChildOf(const Transform& other) const;

    SceneObject& object() const { return owner_; }

private:
    struct World {
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
        float cosZ = 1, sinZ = 0;  // of the z rotation, which turns the children's positions
    };
    const World& world() const;
    // Stale world placements always cover whole subtrees, so marking stops at one already stale.
    void markWorldStale() {
        if (worldStale_) return;
        worldStale_ = true;
        ++worldChanges_;
        for (Transform* child : children_) child->markWorldStale();
    }

    SceneObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable World world_;
    mutable bool worldStale_ = true;
    std::uint64_t worldChanges_ = 1;
};

}  // namespace gloom

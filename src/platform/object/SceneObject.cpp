/*
 * Keeps an object's place in the hierarchy and spreads activity changes through its subtree.
 * setActive first refreshes the cached flags of the whole subtree and then walks it again to wake
 * or silence components, so the callbacks start from flags that are already up to date. Creation,
 * destruction and tag changes are passed to the registry.
 */
#include "platform/object/SceneObject.h"

namespace gloom {

SceneObject::SceneObject(ObjectRegistry& registry, std::uint64_t id, std::string name)
    : registry_(registry), id_(id), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    registry_.tagChanged(*this, old);
}

void SceneObject::refreshHierarchyActive() {
    const SceneObject* p = parent();
    const bool before = hierarchyActive_;
    // Reads the parent's cached flag, so a parent must be refreshed before its children, as the
    // recursion below does.
    hierarchyActive_ = active_ && (!p || p->hierarchyActive_);
    if (hierarchyActive_ && !before) {
        for (const auto& c : components_) registry_.componentMayRun(*c);
    }
    for (Transform* child : transform_.children()) child->object().refreshHierarchyActive();
}

SceneObject* SceneObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->object() : nullptr;
}

void SceneObject::setActive(bool active) {
    if (active == active_) return;
    const bool before = hierarchyActive_;
    active_ = active;
    refreshHierarchyActive();
    // Under an inactive parent the object's own flag can change without any effect in the
    // hierarchy, and then no callbacks run.
    if (before != hierarchyActive_) propagateActiveChange(hierarchyActive_);
}

void SceneObject::propagateActiveChange(bool nowActive) {
    // Called when this object's activeInHierarchy changed; children with their own flag off stay out.
    // By index over the components present now: a component may add others while it wakes, and those
    // are woken by the scene as they are added.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i].get();
        if (nowActive) {
            if (!c->awoken()) {
                c->markAwoken();
                c->awake();
            }
            // Checked after awake, which may have disabled the component or deactivated the
            // object.
            if (c->enabled() && activeInHierarchy()) c->enterLive();
        } else {
            c->leaveLive();
            c->stopAllRoutines();
        }
    }
    // Copied, so callbacks that add or move children cannot disturb the loop.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) {
        if (child->object().active_) child->object().propagateActiveChange(nowActive);
    }
}

SceneObject& SceneObject::createChild(std::string name) {
    return registry_.createObject(std::move(name), this);
}

SceneObject* SceneObject::findChild(const std::string& name) const {
    for (Transform* child : transform_.children()) {
        if (child->object().name() == name) return &child->object();
    }
    // Each child's subtree is searched to its end before the next, so a deep match under the first
    // child wins over a shallower one under the second.
    for (Transform* child : transform_.children()) {
        if (SceneObject* found = child->object().findChild(name)) return found;
    }
    return nullptr;
}

void SceneObject::destroy() {
    registry_.destroyRequested(*this);
}

void SceneObject::destroyImmediate() {
    registry_.destroyNow(*this);
}

}  // namespace gloom

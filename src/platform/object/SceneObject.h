#pragma once
// An object of a scene: name, tag, layer, active flag, transform, children and owned components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/ObjectRegistry.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace gloom {

class SceneObject {
public:
    SceneObject(ObjectRegistry& registry, std::uint64_t id, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::uint64_t id() const { return id_; }  // creation order within the scene
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    // Kept up to date by setActive and re-parenting, so the frame loop's many checks cost nothing.
    bool activeInHierarchy() const { return hierarchyActive_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const;
    SceneObject& createChild(std::string name);
    SceneObject* findChild(const std::string& name) const;  // direct children first, then deeper

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref.attach(*this);
        components_.push_back(std::move(component));
        lookups_.clear();
        registry_.componentAdded(ref);
        return ref;
    }
    // The first component that is a T. Answers, empty ones too, are kept until a component is added
    // (components only ever join an object, so a first match stays first).
    template <class T>
    T* getComponent() const {
        const std::type_info* key = &typeid(T);
        for (const Lookup& l : lookups_) {
            if (l.type == key) return static_cast<T*>(l.found);
        }
        T* found = nullptr;
        for (const auto& c : components_) {
            if ((found = dynamic_cast<T*>(c.get()))) break;
        }
        lookups_.push_back({key, found});
        return found;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children()) {
            if (auto* t = child->object().getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void collectComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children()) child->object().collectComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent()) {
            if (auto* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void destroy();           // at the end of the frame
    void destroyImmediate();  // now; avoid inside a component's own callbacks
    bool destroyRequested() const { return destroyRequested_; }
    void markDestroyRequested() { destroyRequested_ = true; }

    Scene& scene() const { return registry_.asScene(); }
    ObjectRegistry& registry() const { return registry_; }
    const LifeToken& lifeToken() const { return life_; }

    // Lifecycle changes of the object's subtree, driven by setActive and by the scene.
    void propagateActiveChange(bool nowActive);
    // Recomputes the cached hierarchy flag of this object and its subtree (after a parent change).
    void refreshHierarchyActive();

private:
    ObjectRegistry& registry_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool hierarchyActive_ = true;
    bool destroyRequested_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const std::type_info* type;
        void* found;  // the T* of that type's answer, or null
    };
    mutable std::vector<Lookup> lookups_;
    LifeToken life_;
};

}  // namespace gloom

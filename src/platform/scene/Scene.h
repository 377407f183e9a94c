#pragma once
// One loaded scene: its objects in creation order, the tag index, routines, per-scene systems and
// the frame loop that drives every component's lifecycle.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/object/ObjectRegistry.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Template.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/SceneSystem.h"

namespace gloom {

class Engine;
class Input;
class Log;
class Random;
class Time;

class Scene final : public ObjectRegistry {
public:
    Scene(Engine& engine, std::string name);
    ~Scene() override;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }
    Time& time() const;
    Input& input() const;
    Log& log() const;
    Random& random() const;

    // Objects. While a build scope is open (builders, instantiate), awake and onEnable wait until it
    // closes, so a builder can set fields first.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr) override;
    SceneObject& instantiate(const Template& tmpl, Vec3 position = {}, Vec3 eulerAngles = {},
                             SceneObject* parent = nullptr);
    void destroy(SceneObject& object) { destroyRequested(object); }
    void destroyImmediate(SceneObject& object) { destroyNow(object); }

    class BuildScope {
    public:
        explicit BuildScope(Scene& scene) : scene_(scene) { ++scene_.buildDepth_; }
        ~BuildScope() { scene_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Lookups. Tag and component lookups see active objects only, in creation order.
    std::vector<SceneObject*> findWithTag(const std::string& tag) const;
    void findWithTag(const std::string& tag, std::vector<SceneObject*>& out) const;  // into `out`, reusing its room
    SceneObject* findFirstWithTag(const std::string& tag) const;
    std::size_t countWithTag(const std::string& tag) const;  // active objects of the tag
    SceneObject* find(std::string_view name) const;          // first active object of that name
    SceneObject* findIncludingInactive(std::string_view name) const;
    template <class T>
    T* findComponent() const {
        for (const auto& [id, obj] : objects_) {
            if (!obj->activeInHierarchy()) continue;
            if (auto* t = obj->template getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents() const {
        std::vector<T*> out;
        for (const auto& [id, obj] : objects_) {
            // An object's first T is kept (see getComponent), so an object without one costs a lookup.
            if (!obj->activeInHierarchy() || !obj->template getComponent<T>()) continue;
            for (auto* t : obj->template getComponents<T>()) out.push_back(t);
        }
        return out;
    }
    std::size_t objectCount() const { return objects_.size(); }
    std::vector<SceneObject*> allObjects() const;  // creation order, active or not
    std::map<std::string, int> tagCounts() const;  // active objects per tag

    // Per-scene systems, created on first use.
    template <class T>
    T& system() {
        if (SceneSystem* found = lookupSystem(systemKey<T>())) return static_cast<T&>(*found);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        systemIndex_.push_back({systemKey<T>(), made.get()});
        systems_.push_back(std::move(made));
        return ref;
    }
    template <class T>
    T* findSystem() const {
        return static_cast<T*>(lookupSystem(systemKey<T>()));
    }

    RoutineScheduler& routines() override { return routines_; }

    // Frame loop phases, called in order by the engine.
    void startPending();
    void fixedStep();
    void updatePhase();
    void lateUpdatePhase();
    void guiPhase();
    void flushDestroys();

    // ObjectRegistry
    void tagChanged(SceneObject& object, const std::string& oldTag) override;
    void componentAdded(Component& component) override;
    void componentMayRun(Component& component) override;
    void destroyRequested(SceneObject& object) override;
    void destroyNow(SceneObject& object) override;
    Scene& asScene() override { return *this; }

private:
    void endBuild();
    void awakeAndEnable(Component& component);
    void destroyTree(SceneObject& object, bool wasActive);
    void compactComponents();
    template <class Fn>
    void runStep(FrameStep step, Fn fn);

    Engine& engine_;
    std::string name_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, std::unique_ptr<SceneObject>> objects_;
    // Per tag, its objects in creation order (by id). A sorted list rather than a tree: the tags are
    // walked every frame, and objects nearly always join at the end.
    using TagMembers = std::vector<SceneObject*>;
    std::unordered_map<std::string, TagMembers> tagIndex_;
    static void addTagMember(TagMembers& members, SceneObject& object);
    static void removeTagMember(TagMembers& members, const SceneObject& object);
    // Per frame step, in creation order, the components that may have it (those found without one drop
    // out) and can run: one found disabled or on an inactive object is taken out, and put back in its
    // place when it may run again, so the frame walks only what runs. A list being walked keeps its
    // place (`StepPass`) when a component is put back during the walk: one put back ahead of the
    // place is reached in the same walk, as one that never left would be.
    struct StepEntry {
        std::uint64_t order;
        Ref<Component> ref;
    };
    struct StepPass {
        std::size_t next = 0, end = 0;
        bool walking = false;
    };
    std::array<std::vector<StepEntry>, kFrameStepCount> stepLists_;
    std::array<StepPass, kFrameStepCount> passes_;
    std::uint64_t nextStepOrder_ = 0;
    void putBack(Component& component);
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_;  // startPending's working list, empty between frames
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    int buildDepth_ = 0;
    bool componentsDirty_ = false;
    // Whether a component was added or may have become able to start since startPending last looked:
    // until then every component waiting to start still cannot, and the look is skipped.
    bool startScanDue_ = true;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    // A scene has a handful of systems, looked up many times a frame: a list searched by a key that
    // is one address per system class is quicker than hashing the class's name.
    template <class T>
    static const void* systemKey() {
        static const char key = 0;
        return &key;
    }
    struct SystemEntry {
        const void* key;
        SceneSystem* system;
    };
    SceneSystem* lookupSystem(const void* key) const {
        for (const SystemEntry& e : systemIndex_) {
            if (e.key == key) return e.system;
        }
        return nullptr;
    }
    std::vector<SystemEntry> systemIndex_;
};

}  // namespace gloom

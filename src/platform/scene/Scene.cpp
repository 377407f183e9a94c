/*
 * Owns a scene's objects and takes their components from creation to destruction. A new component
 * joins every step list and the start queue, wakes at once or when the outermost build scope
 * closes, starts in startPending, and is then run by the phase methods through runStep. Destroy
 * requests wait for flushDestroys, which also compacts the lists. Lists of components hold refs
 * that read as null after destruction, while the tag index holds plain pointers and must be
 * updated before an object is freed. Lookups and step lists rely on ids and order numbers that
 * only rise.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace gloom {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
    // Unloading: every object gets its onDisable and onDestroy, then the systems go.
    std::vector<SceneObject*> roots;
    // The roots are collected first because destroyNow erases from the map, which would break a
    // walk over it.
    for (auto& [id, obj] : objects_) {
        if (!obj->parent()) roots.push_back(obj.get());
    }
    for (SceneObject* root : roots) destroyNow(*root);
    objects_.clear();
    // Cleared before the systems go, so findSystem returns null rather than a pointer to a dead
    // system. The systems then go newest first.
    systemIndex_.clear();
    while (!systems_.empty()) systems_.pop_back();
}

Time& Scene::time() const {
    return engine_.time();
}
Input& Scene::input() const {
    return engine_.input();
}
Log& Scene::log() const {
    return engine_.log();
}
Random& Scene::random() const {
    return engine_.random();
}

// Ids rise and are not reused, so walking the map by id is walking it in creation order.
SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, nextId_++, std::move(name));
    SceneObject& ref = *obj;
    objects_.emplace(ref.id(), std::move(obj));
    if (parent) ref.transform().setParent(&parent->transform(), false);
    return ref;
}

// The scope closes on return, after the position and angles are set, so awake already sees them.
// Awake has then run before the caller gets the object, unless the caller holds a build scope of
// its own. The position and angles given here replace those the template's builder set on the
// root.
SceneObject& Scene::instantiate(const Template& tmpl, Vec3 position, Vec3 eulerAngles, SceneObject* parent) {
    BuildScope scope(*this);
    SceneObject& root = createObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    root.transform().setPosition(position);
    root.transform().setEulerAngles(eulerAngles);
    return root;
}

// Only the outermost scope wakes components: with two open, the first close takes the depth from 2
// to 1 and returns. If an awake opens and closes a scope itself, that inner close walks the list
// from the start, skips what is already awoken and clears it, which also ends the outer loop.
void Scene::endBuild() {
    if (--buildDepth_ > 0) return;
    // Components added while waking others join the same pass.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        if (Component* c = pendingAwake_[i].get()) awakeAndEnable(*c);
    }
    pendingAwake_.clear();
}

void Scene::awakeAndEnable(Component& c) {
    if (!c.object().activeInHierarchy() || c.awoken()) return;
    // Marked before the call, so a nested pass started by awake cannot wake the component twice.
    c.markAwoken();
    c.awake();
    // Checked again because awake may have disabled the component or deactivated its object.
    if (c.enabled() && c.object().activeInHierarchy()) c.enterLive();
}

void Scene::componentAdded(Component& component) {
    // The newest component has the highest order number, so appending keeps each list sorted, as
    // the binary search in putBack requires. It joins all the lists at first; runStep later drops
    // it from those whose step it lacks.
    component.stepNotes().order = nextStepOrder_++;
    for (auto& list : stepLists_) list.push_back({component.stepNotes().order, Ref<Component>(component)});
    pendingStart_.emplace_back(component);
    startScanDue_ = true;
    if (buildDepth_ > 0) {
        pendingAwake_.emplace_back(component);
    } else {
        awakeAndEnable(component);
    }
}

namespace {

bool idBefore(const SceneObject* a, std::uint64_t id) {
    return a->id() < id;
}

}  // namespace

// Keeps the list sorted by id without duplicates. An older object that gains the tag late goes to
// its place: id 5 joining 3, 7, 9 is inserted before 7.
void Scene::addTagMember(TagMembers& members, SceneObject& object) {
    if (members.empty() || members.back()->id() < object.id()) {
        members.push_back(&object);  // the usual case: the newest object
        return;
    }
    auto at = std::lower_bound(members.begin(), members.end(), object.id(), idBefore);
    if (at == members.end() || (*at)->id() != object.id()) members.insert(at, &object);
}

void Scene::removeTagMember(TagMembers& members, const SceneObject& object) {
    auto at = std::lower_bound(members.begin(), members.end(), object.id(), idBefore);
    if (at != members.end() && (*at)->id() == object.id()) members.erase(at);
}

void Scene::tagChanged(SceneObject& object, const std::string& oldTag) {
    if (auto it = tagIndex_.find(oldTag); it != tagIndex_.end()) removeTagMember(it->second, object);
    // Untagged objects are not indexed, so a search for "Untagged" finds nothing.
    if (object.tag() != "Untagged") addTagMember(tagIndex_[object.tag()], object);
}

std::vector<SceneObject*> Scene::findWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    findWithTag(tag, out);
    return out;
}

void Scene::findWithTag(const std::string& tag, std::vector<SceneObject*>& out) const {
    // Cleared before the search, so an unknown tag leaves an empty result and not the previous
    // one.
    out.clear();
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return;
    out.reserve(it->second.size());
    for (SceneObject* obj : it->second) {
        if (obj->activeInHierarchy()) out.push_back(obj);
    }
}

SceneObject* Scene::findFirstWithTag(const std::string& tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return nullptr;
    for (SceneObject* obj : it->second) {
        if (obj->activeInHierarchy()) return obj;
    }
    return nullptr;
}

std::size_t Scene::countWithTag(const std::string& tag) const {
    auto it = tagIndex_.find(tag);
    if (it == tagIndex_.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const SceneObject* obj) { return obj->activeInHierarchy(); }));
}

// Names have no index: this walks the objects in creation order and costs more as the scene grows.
SceneObject* Scene::find(std::string_view name) const {
    for (const auto& [id, obj] : objects_) {
        if (obj->name() == name && obj->activeInHierarchy()) return obj.get();
    }
    return nullptr;
}

SceneObject* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& [id, obj] : objects_) {
        if (obj->name() == name) return obj.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::allObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(objects_.size());
    for (const auto& [id, obj] : objects_) out.push_back(obj.get());
    return out;
}

std::map<std::string, int> Scene::tagCounts() const {
    std::map<std::string, int> out;
    for (const auto& [tag, members] : tagIndex_) {
        int n = 0;
        for (const SceneObject* obj : members) n += obj->activeInHierarchy() ? 1 : 0;
        if (n > 0) out[tag] = n;
    }
    return out;
}

void Scene::destroyRequested(SceneObject& object) {
    // The mark keeps an object from being queued twice. Until the flush it remains in the scene
    // and lookups still find it.
    if (object.destroyRequested()) return;
    object.markDestroyRequested();
    pendingDestroy_.emplace_back(object);
}

void Scene::destroyNow(SceneObject& object) {
    // Read before the detach: an object under an inactive parent would count as active once it
    // became a root, and its components would be told to leave a live state they were not in.
    bool wasActive = object.activeInHierarchy();
    if (SceneObject* p = object.parent()) {
        object.transform().setParent(nullptr, true);
        (void)p;
    }
    destroyTree(object, wasActive);
}

void Scene::destroyTree(SceneObject& object, bool wasActive) {
    // A copy, because each child detaches itself from this object as it is destroyed.
    std::vector<Transform*> children = object.transform().children();
    // Children go before their parent. Activity is passed down instead of asked for: under an
    // active root, an inactive child gives false for its whole subtree.
    for (Transform* child : children) destroyTree(child->object(), wasActive && child->object().activeSelf());
    for (const auto& c : object.components()) {
        if (wasActive) c->leaveLive();
    }
    for (const auto& c : object.components()) {
        // A component that never woke gets no onDestroy. Routines end after it, so one begun
        // inside onDestroy is ended too.
        if (c->awoken()) c->onDestroy();
        c->endAllRoutines();
    }
    // The index holds plain pointers, so the object must leave it before the erase below frees it.
    if (auto it = tagIndex_.find(object.tag()); it != tagIndex_.end()) removeTagMember(it->second, object);
    object.transform().setParent(nullptr, false);
    componentsDirty_ = componentsDirty_ || !object.components().empty();
    // This frees the object, so the reference must not be used afterwards.
    objects_.erase(object.id());
}

// Erasing shifts the entries, so this must not run while runStep is walking a list by index.
void Scene::compactComponents() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    for (auto& list : stepLists_) std::erase_if(list, [](const StepEntry& e) { return !e.ref; });
    std::erase_if(pendingStart_, [](const Ref<Component>& r) { return !r; });
}

void Scene::componentMayRun(Component& component) {
    startScanDue_ = true;
    if (component.enabled() && component.object().activeInHierarchy()) putBack(component);
}

void Scene::putBack(Component& component) {
    Component::StepNotes& notes = component.stepNotes();
    // Cancels a removal noted earlier in a walk that has not finished, for a component disabled
    // and enabled again within it.
    notes.leaving = 0;  // still in those lists: it stays
    for (std::size_t s = 0; s < kFrameStepCount; ++s) {
        const std::uint8_t bit = Component::stepBit(static_cast<FrameStep>(s));
        if ((notes.out & bit) == 0) continue;
        auto& list = stepLists_[s];
        const auto at = std::lower_bound(list.begin(), list.end(), notes.order,
                                         [](const StepEntry& e, std::uint64_t order) { return e.order < order; });
        const auto place = static_cast<std::size_t>(at - list.begin());
        list.insert(at, {notes.order, Ref<Component>(component)});
        if (StepPass& pass = passes_[s]; pass.walking) {
            // With next at 4 and end at 10, an insert at 2 pushes the current entry to 5, so next
            // becomes 5 and end 11 and nothing runs twice. An insert at 7 leaves next at 4 and is
            // reached later in the walk.
            if (place <= pass.next) ++pass.next;  // behind the walk: its turn in this walk has gone
            ++pass.end;
        }
    }
    notes.out = 0;
}

// Walks by index because a step may add to the list. Removals wait until the walk is over so that
// positions hold. Each step has a single pass record, so a step must not be run from inside
// itself.
template <class Fn>
void Scene::runStep(FrameStep step, Fn fn) {
    const auto s = static_cast<std::size_t>(step);
    const std::uint8_t bit = Component::stepBit(step);
    auto& list = stepLists_[s];
    // Components added during the walk wait for the next frame; those put back come in their place.
    StepPass& pass = passes_[s];
    pass = {0, list.size(), true};
    bool dropFound = false;
    for (; pass.next < pass.end; ++pass.next) {
        Component* c = list[pass.next].ref.get();
        if (!c) continue;
        if (!c->enabled() || !c->object().activeInHierarchy()) {
            // Only noted here: if the component may run again before the walk ends, putBack clears
            // the note and it keeps its place.
            c->stepNotes().leaving |= bit;
            dropFound = true;
            continue;
        }
        // A component not yet started stays listed, since it will need its place once it has
        // started.
        if (!c->started()) continue;
        fn(*c);
        // Read again: the step may have destroyed the component.
        if (Component* after = list[pass.next].ref.get(); after && !after->hasStep(step)) dropFound = true;
    }
    pass.walking = false;
    if (dropFound) {
        std::erase_if(list, [step, bit](const StepEntry& e) {
            Component* c = e.ref.get();
            if (!c) return false;  // destroyed: the compaction drops it
            Component::StepNotes& notes = c->stepNotes();
            if ((notes.leaving & bit) != 0) {
                notes.leaving = static_cast<std::uint8_t>(notes.leaving & ~bit);
                // The out bit lets putBack return the component later. One dropped for lacking the
                // step gets no bit, so it does not come back.
                notes.out |= bit;
                return true;
            }
            return !c->hasStep(step);
        });
    }
}

void Scene::startPending() {
    // Components that are disabled or inactive wait until they are enabled.
    // The two lists trade places each frame and keep their room, so the frame allocates nothing here.
    if (!startScanDue_) return;
    // Lowered before the loop, so a start that adds or enables a component raises it again for the
    // next call.
    startScanDue_ = false;
    std::vector<Ref<Component>>& batch = startBatch_;
    batch.swap(pendingStart_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c || c->started()) continue;
        if (c->enabled() && c->object().activeInHierarchy() && c->awoken()) {
            c->markStarted();
            c->start();
        } else {
            // Anything not ready goes back to the queue. A component added by another's start also
            // lands there, not in the batch, so it starts at the next call.
            pendingStart_.push_back(std::move(ref));
        }
    }
    batch.clear();
}

void Scene::fixedStep() {
    runStep(FrameStep::Fixed, [](Component& c) { c.fixedUpdate(); });
    for (auto& s : systems_) s->fixedStep(Time::kFixedDeltaTime);
    routines_.resumeFixedStep();
}

void Scene::updatePhase() {
    runStep(FrameStep::Update, [](Component& c) { c.update(); });
    // The size is read on every turn because an update may create a system on first use; the new
    // one is then updated in this same pass.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->update();
}

void Scene::lateUpdatePhase() {
    runStep(FrameStep::Late, [](Component& c) { c.lateUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->lateUpdate();
}

void Scene::guiPhase() {
    runStep(FrameStep::Gui, [](Component& c) { c.onGui(); });
}

void Scene::flushDestroys() {
    // Destroys requested while destroying (onDestroy handlers) are handled in the same pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        // If a parent and its child were both queued, destroying the parent takes the child along,
        // and the child's entry then reads as null.
        if (SceneObject* o = pendingDestroy_[i].get()) destroyNow(*o);
    }
    pendingDestroy_.clear();
    compactComponents();
}

}  // namespace gloom

/*
 * Lays out the screen canvases, routes touches to their widgets and collects their draw items.
 * Drawing and hit testing share one walk, which hands transforms, alpha and clip areas from parent
 * to child; drawing uses its order as it is, hit testing reversed, so the topmost graphic is hit
 * first. update() refreshes the layout, then takes each finger's entry in pointers_ through press,
 * move and release. Typed text goes to the single field held in focus_.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <unordered_set>

#include "platform/object/SceneObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureStore.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextMeasurer.h"

namespace gloom {

namespace {

// One interface object met by a walk over a canvas, with what its ancestors give it.
struct UiNode {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;  // enabled
    // From the object's own space to canvas units, with all its ancestors' transforms applied.
    UiMatrix toCanvas;
    FloatRect localRect;
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clipped = false;
    // Holds a real area only while `clipped` is set.
    FloatRect clip;  // canvas units
};

// The axis-aligned box around the transformed corners. For a turned rect it is larger than the
// rect itself, so a turned mask clips to its surrounding box.
FloatRect bounds(const UiMatrix& m, const FloatRect& r) {
    FloatRect out = FloatRect::none();
    for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}, Vec2{r.x, r.yMax()}})
        out.encapsulate(m.apply(p));
    return out;
}

FloatRect intersect(const FloatRect& a, const FloatRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Areas that do not meet give a zero size instead of a negative one, which the drawing pass
    // takes as nothing to draw.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Visits a parent before its children and siblings in order, so what comes later lies on top. An
// inactive object, or one without a RectTransform, ends the walk for everything below it.
template <class Visit>
void walkNode(const UiSystem& ui, SceneObject& object, const UiNode* parent,
              std::unordered_set<const RectTransform*>& clippers, Visit& visit) {
    if (!object.activeSelf()) return;
    const UiSystem::NodeParts& parts = ui.parts(object);
    RectTransform* rt = parts.rect;
    if (!rt) return;
    UiNode node;
    node.object = &object;
    node.rect = rt;
    node.graphic = parts.graphic && parts.graphic->enabled() ? parts.graphic : nullptr;
    if (parent) {
        // Uses the parent rect computed one step earlier in this walk instead of having each
        // object climb to the root again.
        node.localRect = rt->rectFor({parent->localRect.width, parent->localRect.height});
        node.toCanvas = parent->toCanvas * rt->localToParentFor(parent->localRect);
        node.alpha = parent->alpha;
        node.blocksRaycasts = parent->blocksRaycasts;
        node.clipped = parent->clipped;
        node.clip = parent->clip;
    } else {
        node.localRect = rt->rect();
        node.toCanvas = rt->localToParent();
    }
    if (const CanvasGroup* g = parts.group; g && g->enabled()) {
        // A group that ignores its parents replaces the inherited values instead of combining
        // them: alpha 0.5 under 0.5 gives 0.25 normally and 0.5 here.
        if (g->ignoreParentGroups) {
            node.alpha = g->alpha;
            node.blocksRaycasts = g->blocksRaycasts;
        } else {
            node.alpha *= g->alpha;
            node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
        }
    }
    // Noted ahead of the clip test, so a view that is this very object, or one met later in the
    // walk, clips its children.
    if (const ScrollRect* sr = parts.scroll; sr && sr->enabled() && sr->clipContent) {
        if (const RectTransform* v = sr->viewRect()) clippers.insert(v);
    }
    visit(node);
    const RectMask* mask = parts.mask;
    const bool clips = (mask && mask->enabled()) || (!clippers.empty() && clippers.count(rt));
    const UiNode* forChildren = &node;
    UiNode clippedNode;
    if (clips) {
        // The clip goes into a copy made after the visit: a mask's own graphic is limited only by
        // outer masks, its children by this one as well.
        clippedNode = node;
        FloatRect box = bounds(node.toCanvas, node.localRect);
        clippedNode.clip = node.clipped ? intersect(node.clip, box) : box;
        clippedNode.clipped = true;
        forChildren = &clippedNode;
    }
    const auto& children = object.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) walkNode(ui, children[i]->object(), forChildren, clippers, visit);
}

template <class Visit>
void walkCanvas(const UiSystem& ui, Canvas& canvas, Visit visit) {
    std::unordered_set<const RectTransform*> clippers;
    walkNode(ui, canvas.object(), nullptr, clippers, visit);
}

// Climbs from the hit graphic to the nearest object with an active component of the wanted kind,
// so a touch on a button's label reaches the button. `owner` refers to the same component as the
// returned pointer; callers test it before using the pointer.
template <class Handler>
Handler* handlerAbove(Graphic* hit, Ref<Component>& owner) {
    owner.reset();
    if (!hit) return nullptr;
    for (SceneObject* o = &hit->object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<Handler*>(c.get())) {
                owner = Ref<Component>(c.get());
                return h;
            }
        }
    }
    return nullptr;
}

// One walk, two orders. Fitters run after their children, so inner sizes are settled before an
// outer one is computed; layouts run before their children, so a nested group arranges within the
// rect it was just given.
void layoutPass(const UiSystem& ui, SceneObject& object, bool fitters) {
    if (!object.activeSelf()) return;
    const UiSystem::NodeParts& parts = ui.parts(object);
    if (!parts.rect) return;
    if (!fitters && parts.layout && parts.layout->enabled()) parts.layout->arrange();
    const auto& children = object.transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) layoutPass(ui, children[i]->object(), fitters);
    if (fitters && parts.fitter && parts.fitter->enabled()) parts.fitter->fit();
}

}  // namespace

// Remembers which components an object has, sparing the walks a row of casts for each object. The
// entry is rebuilt when the component count differs from the stored one. Walks hold the returned
// reference while deeper calls add entries, so parts_ must be a container whose references survive
// insertion.
const UiSystem::NodeParts& UiSystem::parts(SceneObject& object) const {
    NodeParts& p = parts_[object.id()];
    p.seen = partsPass_;
    const std::size_t count = object.components().size();
    if (p.componentCount == count && count != 0) return p;
    p = NodeParts{};
    p.componentCount = count;
    // The reset above cleared the mark, so it is set again; otherwise the entry could be pruned
    // too early.
    p.seen = partsPass_;
    for (const auto& c : object.components()) {
        Component* raw = c.get();
        // The first component of each kind wins.
        if (!p.rect) p.rect = dynamic_cast<RectTransform*>(raw);
        if (!p.graphic) p.graphic = dynamic_cast<Graphic*>(raw);
        if (!p.group) p.group = dynamic_cast<CanvasGroup*>(raw);
        if (!p.mask) p.mask = dynamic_cast<RectMask*>(raw);
        if (!p.scroll) p.scroll = dynamic_cast<ScrollRect*>(raw);
        if (!p.layout) p.layout = dynamic_cast<LayoutGroup*>(raw);
        if (!p.fitter) p.fitter = dynamic_cast<ContentSizeFitter*>(raw);
    }
    return p;
}

void UiSystem::addArranger(Component& layoutOrFitter) {
    arrangers_.emplace_back(layoutOrFitter);
}

void UiSystem::addCanvas(Canvas& canvas) {
    // A canvas listed twice would be drawn and hit twice.
    for (const auto& c : canvases_) {
        if (c.get() == &canvas) return;
    }
    canvases_.emplace_back(canvas);
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || c->isWorldSpace()) continue;
        // A canvas inside another one is drawn as part of it.
        SceneObject* parent = c->object().parent();
        if (parent && parent->getComponent<RectTransform>()) continue;
        out.push_back(c);
    }
    // Back to front: the lower sort order comes first, and equal ones fall back to the object id
    // so that their order stays fixed.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->object().id() < b->object().id();
    });
    return out;
}

void UiSystem::updateLayout() {
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    // Objects not met for a while (destroyed or moved away) are forgotten.
    ++partsPass_;
    // Counted in layout passes, not frames: update() and appendDrawItems() each run one.
    // Forgetting an object that is still in use costs only a new scan.
    if (partsPass_ - lastPrune_ > 600) {
        lastPrune_ = partsPass_;
        std::erase_if(parts_, [this](const auto& entry) { return partsPass_ - entry.second.seen > 600; });
    }
    // The pass runs the enabled layouts and fitters it meets on active objects: with none such, nothing.
    std::erase_if(arrangers_, [](const Ref<Component>& r) { return !r; });
    if (std::none_of(arrangers_.begin(), arrangers_.end(),
                     [](const Ref<Component>& r) { return r->isActiveAndEnabled(); }))
        return;
    for (Canvas* c : canvases()) layOut(*c);
}

// Fitters go first so that the layouts arrange children whose sizes are already set.
void UiSystem::layOut(Canvas& canvas) const {
    layoutPass(*this, canvas.object(), true);
    layoutPass(*this, canvas.object(), false);
}

std::vector<Graphic*> UiSystem::raycastAll(Vec2 screen) const {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : canvases()) {
        const Vec2 p = canvas->screenToCanvas(screen);
        walkCanvas(*this, *canvas, [&](const UiNode& n) {
            Graphic* g = n.graphic;
            if (!g || !g->raycastTarget || !n.blocksRaycasts) return;
            // Clip areas are in canvas units, so they are tested with the canvas point, before it
            // is taken into the graphic's space.
            if (n.clipped && !n.clip.contains(p)) return;
            // An object scaled to zero has no inverse and cannot be hit.
            if (!n.toCanvas.invertible()) return;
            // Testing in the graphic's own space makes the hit exact for turned and scaled rects.
            if (n.localRect.contains(n.toCanvas.inverse().apply(p))) hits.push_back(g);
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UiSystem::raycast(Vec2 screen) const {
    std::vector<Graphic*> hits = raycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void UiSystem::update() {
    // Comes first so that presses are tested against up-to-date rects.
    updateLayout();
    const Input& input = scene_.input();
    // Pointers whose touch is gone without an end (a lost window) are canceled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = std::any_of(input.touches().begin(), input.touches().end(),
                                   [&](const Touch& t) { return t.fingerId == it->first; });
        if (!present) {
            // The entry is copied and erased before the handlers are called, so they run with this
            // pointer already gone. With no touch left to name, the finger id is -1.
            Pointer p = it->second;
            it = pointers_.erase(it);
            releasePointer(p, -1, p.lastPosition, true);
        } else {
            ++it;
        }
    }
    // Works on a copy, so the list being looped over stays the same whatever the handlers do.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began: {
                // A finger that begins again without having ended has its old press canceled
                // before the new one starts.
                if (auto it = pointers_.find(t.fingerId); it != pointers_.end()) {
                    Pointer old = it->second;
                    pointers_.erase(it);
                    releasePointer(old, t.fingerId, t.position, true);
                }
                pressPointer(t.fingerId, t.position);
                break;
            }
            case TouchPhase::Moved:
            case TouchPhase::Stationary: {
                if (auto it = pointers_.find(t.fingerId); it != pointers_.end())
                    movePointer(it->second, t.fingerId, t.position);
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                auto it = pointers_.find(t.fingerId);
                if (it == pointers_.end()) break;
                // The last stretch counts as a move first: it can still start a drag and so rule
                // out the click. It also brings lastPosition up to date, so the release event has
                // a zero delta.
                movePointer(it->second, t.fingerId, t.position);
                Pointer p = it->second;
                pointers_.erase(it);
                releasePointer(p, t.fingerId, t.position, t.phase == TouchPhase::Canceled);
                break;
            }
        }
    }
}

void UiSystem::pressPointer(int id, Vec2 position) {
    Pointer p;
    p.pressPosition = p.lastPosition = position;
    p.eligibleForClick = true;
    Graphic* hit = raycast(position);
    // Press and drag handlers are looked up separately. A button inside a scrolling list can take
    // the press while the list further up takes the drag.
    p.pressHandler = handlerAbove<PointerHandler>(hit, p.press);
    p.dragHandler = handlerAbove<DragHandler>(hit, p.drag);
    // Pressing anything but the focused field ends its editing, before the new press is delivered.
    if (InputField* f = focus_.get(); f && p.press.get() != f) f->deactivate();
    PointerEvent e{id, position, position, {}};
    pointers_[id] = p;
    if (p.press) p.pressHandler->onPointerDown(e);
    // p.drag is tested only now because onPointerDown may have destroyed the component.
    if (p.drag) p.dragHandler->onInitializePotentialDrag(e);
}

void UiSystem::movePointer(Pointer& p, int id, Vec2 position) {
    PointerEvent e{id, position, p.pressPosition, position - p.lastPosition};
    // Measured from the press position, so slow movement adds up. With a threshold of 10, a move
    // from (0, 0) to (6, 8) is exactly enough.
    if (p.drag && !p.dragging && distance(position, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        p.dragHandler->onBeginDrag(e);
        // The drag takes the pointer over: a different press handler is told the finger is up and
        // then dropped, so it gets no second call at release. A component that handles both, such
        // as a slider, keeps its press until then.
        if (p.press && p.press.get() != p.drag.get()) {
            p.pressHandler->onPointerUp(e);
            p.press.reset();
            p.pressHandler = nullptr;
        }
        p.eligibleForClick = false;
    }
    // The move that begins a drag is also delivered as its first onDrag. A finger at rest sends
    // none.
    if (p.dragging && p.drag && position != p.lastPosition) p.dragHandler->onDrag(e);
    p.lastPosition = position;
}

void UiSystem::releasePointer(Pointer& p, int id, Vec2 position, bool canceled) {
    PointerEvent e{id, position, p.pressPosition, position - p.lastPosition};
    if (p.press) {
        p.pressHandler->onPointerUp(e);
        // p.press is tested again because onPointerUp may have destroyed the component.
        if (!canceled && p.eligibleForClick && p.press) {
            Ref<Component> under;
            handlerAbove<PointerHandler>(raycast(position), under);
            // A click needs the finger to lift over the same handler, though not the same graphic:
            // pressing a button's label and releasing on its background still counts.
            if (under.get() == p.press.get()) p.pressHandler->onPointerClick(e);
        }
    }
    if (p.dragging && p.drag) p.dragHandler->onEndDrag(e);
}

void UiSystem::appendDrawItems(DrawList& list) {
    // Repeated here to pick up changes made since update().
    updateLayout();
    const float screenH = static_cast<float>(scene_.input().screenHeight());
    for (Canvas* canvas : canvases()) {
        const float s = canvas->scaleFactor();
        // At scale 2 on a screen 1000 pixels high, canvas point (10, 100) lands at (20, 800).
        appendCanvasItems(*canvas, UiMatrix{s, 0, 0, -s, 0, screenH}, list);  // canvas units to y-down pixels
    }
}

void UiSystem::appendCanvasItems(Canvas& canvas, const UiMatrix& canvasToPixels, DrawList& list) const {
    UiDrawContext ctx;
    ctx.textures = scene_.engine().tryService<TextureStore>();
    ctx.measurer = scene_.engine().tryService<TextMeasurer>();
    walkCanvas(*this, canvas, [&](const UiNode& n) {
        Graphic* g = n.graphic;
        if (!g) return;
        // Applied right to left: the object's space to the canvas, then the canvas to pixels.
        ctx.toScreen = canvasToPixels * n.toCanvas;
        ctx.rect = n.localRect;
        ctx.alpha = n.alpha;
        ctx.clipped = n.clipped;
        if (n.clipped) {
            if (n.clip.width <= 0 || n.clip.height <= 0) return;
            // The flip in y swaps top and bottom, so the box is built anew to get its top-left
            // corner and positive sides.
            const FloatRect clip = bounds(canvasToPixels, n.clip);
            ctx.clipX = clip.x;
            ctx.clipY = clip.y;
            ctx.clipW = clip.width;
            ctx.clipH = clip.height;
        }
        g->appendDrawItems(ctx, list);
    });
}

void UiSystem::typeText(const std::string& utf8) {
    // With no focused field, typed text is dropped.
    if (InputField* f = focus_.get()) f->typeText(utf8);
}

void UiSystem::backspace() {
    if (InputField* f = focus_.get()) f->backspace();
}

void UiSystem::submit() {
    if (InputField* f = focus_.get()) f->submit();
}

void UiSystem::setFocus(InputField* field) {
    InputField* old = focus_.get();
    // Switched before the old field is deactivated, so a clearFocus from the old field at that
    // moment leaves the new focus alone.
    focus_ = field;
    if (old && old != field) old->deactivate();
}

void UiSystem::clearFocus(InputField* field) {
    // Only the current holder can give up the focus; a late call from another field changes
    // nothing.
    if (focus_.get() == field) focus_.reset();
}

}  // namespace gloom

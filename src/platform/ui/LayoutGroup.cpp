/*
 * The common ground of the layouts: which children take part, how large each would like to be, and
 * how a position measured from the top left becomes anchors and an anchored position. Waking
 * registers the layout with the scene's UiSystem. Preferred sizes can nest, because a child that
 * is itself a layout is asked for its own.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiSystem.h"

namespace gloom {

void LayoutGroup::awake() {
    scene().system<UiSystem>().addArranger(*this);
}

RectTransform* LayoutGroup::rectTransform() const {
    return object().getComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : object().transform().children()) {
        SceneObject& o = child->object();
        if (!o.activeSelf()) continue;
        // A disabled LayoutElement counts as absent, so its child is laid out as usual.
        if (auto* e = o.getComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        if (auto* rt = o.getComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

const TextMeasurer* LayoutGroup::measurer() const {
    return scene().engine().tryService<TextMeasurer>();
}

Vec2 LayoutGroup::preferredSizeOf(const RectTransform& rect) {
    const SceneObject& o = rect.object();
    Vec2 s{};
    // An enabled layout wins over a graphic on the same object; a disabled one lets the graphic
    // answer.
    if (auto* g = o.getComponent<LayoutGroup>(); g && g->enabled()) {
        s = g->preferredSize();
    } else if (auto* gr = o.getComponent<Graphic>(); gr && gr->enabled()) {
        s = gr->preferredSize(rect.scene().engine().tryService<TextMeasurer>());
    }
    if (auto* e = o.getComponent<LayoutElement>(); e && e->enabled()) {
        // Each axis is overridden on its own: a width of 80 with a height of -1 replaces only the
        // width.
        if (e->preferredWidth >= 0) s.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.y = e->preferredHeight;
    }
    return s;
}

void LayoutGroup::place(RectTransform& child, float x, float y, float width, float height) {
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the child's
    // whole size.
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = {width, height};
    // The anchored position is that of the pivot, with y upwards. A 100 by 50 child at x 10, y 20
    // with a centred pivot gets (10 + 50, -(20 + 25)) = (60, -45).
    child.setAnchoredPosition({x + width * child.pivot.x, -(y + height * (1 - child.pivot.y))});
}

float LayoutGroup::alignX() const {
    switch (childAlignment) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return 0.5f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return 1;
        default:
            return 0;
    }
}

float LayoutGroup::alignY() const {
    switch (childAlignment) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            return 0.5f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return 1;
        default:
            return 0;
    }
}

}  // namespace gloom

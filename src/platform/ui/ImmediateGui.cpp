/*
 * Collects draw items as components ask for windows and labels, and copies them into the draw list
 * when the frame is drawn. The first call in a new frame discards the items of the earlier one.
 * While a window's contents run, the window's rect is shared state: labels are shifted by it, and
 * dragWindow marks it as draggable. A drag then spans frames through the stored window id and last
 * pointer position.
 */
#include "platform/ui/ImmediateGui.h"

#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gloom {

namespace {
Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

DrawItem quad(FloatRect r, Color c) {
    DrawItem item;
    item.kind = DrawItem::Kind::Triangles;
    item.texture = 0;
    item.color = c;
    item.vertices = {{{r.x, r.y}, {0, 0}, c},
                     {{r.xMax(), r.y}, {1, 0}, c},
                     {{r.xMax(), r.yMax()}, {1, 1}, c},
                     {{r.x, r.yMax()}, {0, 1}, c}};
    item.indices = {0, 1, 2, 0, 2, 3};
    return item;
}
}  // namespace

void ImmediateGui::beginCall() {
    std::uint64_t now = scene_.time().frameCount();
    if (now != frame_) {
        frame_ = now;
        items_.clear();
    }
}

FloatRect ImmediateGui::window(int id, FloatRect rect, const std::function<void(int)>& contents,
                               const std::string& title) {
    beginCall();
    items_.push_back(quad(rect, times({0.12f, 0.12f, 0.14f, 0.8f}, color)));
    inWindow_ = true;
    windowRect_ = rect;
    windowDraggable_ = false;
    if (!title.empty()) {
        GuiStyle titleStyle;
        titleStyle.alignment = TextAlign::UpperCenter;
        label({0, 2, rect.width, 24}, title, titleStyle);
    }
    if (contents) contents(id);
    inWindow_ = false;

    // Dragging, with the pointer in top-left pixels.
    const Input& in = scene_.input();
    // Input counts y from the bottom: on a 1080 pixel screen, a pointer at y 1000 becomes 80.
    Vec2 p{in.primaryPosition().x, static_cast<float>(in.screenHeight()) - in.primaryPosition().y};
    // The draggable mark is set by the contents, so this test has to come after they have run.
    if (windowDraggable_ && in.primaryDown() && rect.contains(p)) {
        dragging_ = id;
        dragLast_ = p;
    }
    if (dragging_ == id) {
        if (in.primaryHeld()) {
            rect.x += p.x - dragLast_.x;
            rect.y += p.y - dragLast_.y;
            dragLast_ = p;
        } else {
            dragging_ = -1;
        }
    }
    // The window was drawn at the rect passed in. The caller must keep this result and pass it
    // next time, or the window does not move.
    return rect;
}

void ImmediateGui::label(FloatRect rect, const std::string& text, const GuiStyle& style) {
    beginCall();
    if (inWindow_) {
        rect.x += windowRect_.x;
        rect.y += windowRect_.y;
    }
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    item.fontSize = style.fontSize;
    item.x = rect.x;
    item.y = rect.y;
    item.w = rect.width;
    item.h = rect.height;
    item.align = style.alignment;
    item.color = times(style.textColor, color);
    item.bold = style.bold;
    items_.push_back(std::move(item));
}

void ImmediateGui::dragWindow() {
    if (inWindow_) windowDraggable_ = true;
}

// Items recorded in frame 7 are still drawn in frame 8 and are skipped from frame 9 on.
void ImmediateGui::appendDrawItems(DrawList& list) const {
    // Only what the latest frame asked for: a frame with no calls leaves the overlay empty.
    if (frame_ + 1 < scene_.time().frameCount()) return;
    for (const DrawItem& item : items_) list.items.push_back(item);
}

}  // namespace gloom

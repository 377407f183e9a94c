#pragma once
// A small immediate-mode overlay for diagnostics, called from components' onGui: windows with labels,
// which the user can drag. Coordinates are screen pixels with y from the top (x, y the top-left
// corner). `color` tints everything drawn after it is set, backgrounds and text alike.
//
// The frame loop draws before onGui runs, so what onGui asks for in a frame shows from the next
// drawing on; a frame without onGui calls clears the overlay.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/object/Vector.h"
#include "platform/render/DrawList.h"
#include "platform/render/FloatRect.h"
#include "platform/scene/SceneSystem.h"

namespace gloom {

class Scene;

struct GuiStyle {
    Color textColor = Color::white();
    TextAlign alignment = TextAlign::UpperLeft;
    float fontSize = 20;
    bool bold = false;
};

class ImmediateGui : public SceneSystem {
public:
    explicit ImmediateGui(Scene& scene) : scene_(scene) {}

    Color color = Color::white();
    static GuiStyle defaultLabelStyle() { return {}; }

    // Draws a window and its contents (run at once with the window's id); returns the window's rect,
    // moved when the user drags it by a part marked with dragWindow().
    FloatRect window(int id, FloatRect rect, const std::function<void(int id)>& contents,
                     const std::string& title = {});
    // A label; inside a window the rect is relative to the window's top-left corner.
    void label(FloatRect rect, const std::string& text, const GuiStyle& style = {});
    // Inside a window: the whole window is a drag handle.
    void dragWindow();

    void appendDrawItems(DrawList& list) const;

private:
    void beginCall();
    Scene& scene_;
    std::vector<DrawItem> items_;
    std::uint64_t frame_ = 0;
    bool inWindow_ = false;
    FloatRect windowRect_;
    bool windowDraggable_ = false;
    int dragging_ = -1;
    Vec2 dragLast_;
};

}  // namespace gloom

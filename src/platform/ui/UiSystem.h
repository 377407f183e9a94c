#pragma once
// The interface of a scene: its canvases, the layout pass, touch routing and drawing.
//
// Every frame (after the components' update) it lays the canvases out, then routes each touch of the
// frame: a touch that begins goes to the topmost raycast target under it (canvases by sort order, then
// creation order; inside a canvas later siblings lie on top of earlier ones and children on top of
// their parents). The press goes to the nearest PointerHandler at or above that target, a drag to the
// nearest DragHandler; a click is delivered when the touch ends over the same handler that took the
// press. Moving past `dragThreshold` pixels begins the drag, and a press handler that is not also the
// drag handler loses the press (no click). Touches on targets under a canvas group that does not
// block raycasts, or outside a clipping rect, pass through.
//
// Drawing: appendDrawItems adds every active overlay canvas to a draw list (after the world), images as
// textured triangles and labels as text items, with clip rects for masks and scroll views. World-space
// canvases are drawn by the cameras (WorldCanvasRenderer), laid out just before they are drawn (a run
// holds many that no camera sees), and never touched.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/scene/SceneSystem.h"
#include "platform/ui/UiMatrix.h"

namespace gloom {

class Canvas;
class CanvasGroup;
class Component;
class ContentSizeFitter;
class DragHandler;
class Graphic;
class InputField;
class LayoutGroup;
class PointerHandler;
class RectMask;
class RectTransform;
class Scene;
class SceneObject;
class ScrollRect;
struct DrawList;

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene) : scene_(scene) {}

    float dragThreshold = 10;  // pixels a finger moves before a drag begins

    void addCanvas(Canvas& canvas);
    // The layouts and size fitters, as they wake: while none of them runs, the layout pass has nothing
    // to do and walks no canvas.
    void addArranger(Component& layoutOrFitter);
    std::vector<Canvas*> canvases() const;  // the active root overlay canvases, bottom to top

    void update() override;  // layout, then this frame's touches
    // Brings every size fitter and layout of the overlay canvases up to date now.
    void updateLayout();
    // The same for one canvas (a world-space one about to be drawn).
    void layOut(Canvas& canvas) const;

    // The topmost raycast target under a screen point (pixels, y from the bottom), or null.
    Graphic* raycast(Vec2 screen) const;
    std::vector<Graphic*> raycastAll(Vec2 screen) const;  // topmost first
    bool isPointerOverUi(Vec2 screen) const { return raycast(screen) != nullptr; }

    void appendDrawItems(DrawList& list);
    // One canvas's drawing, its canvas space carried to list pixels by `canvasToPixels`.
    void appendCanvasItems(Canvas& canvas, const UiMatrix& canvasToPixels, DrawList& list) const;

    // Text typed by the user goes to the focused input field; Enter is submit().
    void typeText(const std::string& utf8);
    void backspace();
    void submit();
    InputField* focused() const { return focus_.get(); }
    void setFocus(InputField* field);    // ends the edit of the field focused before
    void clearFocus(InputField* field);  // forgets it when it is the focused one

    // The interface components of one object, looked up once (kept until the object's components change).
    struct NodeParts {
        std::size_t componentCount = 0;
        std::uint64_t seen = 0;
        RectTransform* rect = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        ScrollRect* scroll = nullptr;
        LayoutGroup* layout = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };
    const NodeParts& parts(SceneObject& object) const;

private:
    struct Pointer {
        Ref<Component> press;
        PointerHandler* pressHandler = nullptr;
        Ref<Component> drag;
        DragHandler* dragHandler = nullptr;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 pressPosition, lastPosition;
    };
    void pressPointer(int id, Vec2 position);
    void movePointer(Pointer& p, int id, Vec2 position);
    void releasePointer(Pointer& p, int id, Vec2 position, bool canceled);

    Scene& scene_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Component>> arrangers_;
    std::map<int, Pointer> pointers_;
    Ref<InputField> focus_;
    mutable std::unordered_map<std::uint64_t, NodeParts> parts_;
    mutable std::uint64_t partsPass_ = 0;
    mutable std::uint64_t lastPrune_ = 0;
};

}  // namespace gloom

#pragma once
// Something the interface draws on its object's rect (images and text). A raycast target takes
// touches: the topmost one under a finger receives the press, and it blocks whatever lies beneath.

#include "platform/object/Component.h"
#include "platform/object/Vector.h"
#include "platform/ui/UiDrawContext.h"

namespace gloom {

struct DrawItem;
struct DrawList;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // A second colour multiplied in, set by the colour transitions of buttons and other widgets so the
    // graphic's own colour stays as the game set it.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }

    RectTransform* rectTransform() const;

    virtual void appendDrawItems(const UiDrawContext& context, DrawList& list) const = 0;
    // The size it would like in canvas units (controlled layouts and size fitters); none by default.
    virtual Vec2 preferredSize(const TextMeasurer* measurer) const;

protected:
    Color drawColor(float alpha) const;  // colour x tint x alpha
    static void applyClip(const UiDrawContext& context, DrawItem& item);

private:
    Color tint_ = Color::white();
};

}  // namespace gloom

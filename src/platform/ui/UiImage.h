#pragma once
// An interface image: a sprite (or plain colour when it has none) stretched over the object's rect,
// tinted by its colour. A filled image draws only part of itself: a horizontal or vertical band, or a
// pie slice around the centre (Radial360), an edge (Radial180) or a corner (Radial90), as much as its
// fill amount says. (Named apart from the pixel Image of the renderer.)

#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace gloom {

class UiImage : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
    // 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360
    // 0 bottom, 1 right, 2 top, 3 left.

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite's proportions inside the rect

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // kept within 0..1

    void appendDrawItems(const UiDrawContext& context, DrawList& list) const override;
    Vec2 preferredSize(const TextMeasurer* measurer) const override;  // the sprite's pixel size

    // The drawn part as a convex polygon over the unit square (0,0 bottom-left), in fan order.
    std::vector<Vec2> drawnPolygon() const;
    static std::vector<Vec2> fillPolygon(FillMethod method, int origin, bool clockwise, float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace gloom

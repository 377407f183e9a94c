/*
 * Shared parts of drawable interface components: they find the rect on their own object, and turn
 * colour, tint, alpha and the clip rectangle into what a draw item carries.
 */
#include "platform/ui/Graphic.h"

#include "platform/object/SceneObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/RectTransform.h"

namespace gloom {

RectTransform* Graphic::rectTransform() const {
    return object().getComponent<RectTransform>();
}

Vec2 Graphic::preferredSize(const TextMeasurer*) const {
    return {};
}

Color Graphic::drawColor(float alpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}

// An unclipped context leaves the item's clip fields as they were.
void Graphic::applyClip(const UiDrawContext& context, DrawItem& item) {
    if (!context.clipped) return;
    item.clipX = context.clipX;
    item.clipY = context.clipY;
    item.clipW = context.clipW;
    item.clipH = context.clipH;
}

}  // namespace gloom

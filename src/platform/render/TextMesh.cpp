#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"
#include "platform/render/RenderContext.h"

namespace gloom {

FloatRect TextMesh::bounds() const {
    if (text.empty()) return FloatRect::none();
    std::size_t longest = 0, lines = 1, run = 0;
    for (char ch : text) {
        if (ch == '\n') {
            ++lines;
            run = 0;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {  // count code points, not bytes
            longest = std::max(longest, ++run);
        }
    }
    const Vec3 s = transform().lossyScale();
    const float lineH = characterSize * std::fabs(s.y);
    const float w = 0.6f * lineH * static_cast<float>(longest), h = lineH * static_cast<float>(lines);
    const Vec3 p = transform().position();
    const int hx = horizontalOf(anchor), vy = verticalOf(anchor);
    const float x0 = hx < 0 ? p.x : (hx > 0 ? p.x - w : p.x - w / 2);
    const float y0 = vy < 0 ? p.y - h : (vy > 0 ? p.y : p.y - h / 2);
    // A generous margin keeps turned texts from being culled.
    return FloatRect{x0, y0, w, h}.expanded(std::max(w, h) * 0.5f);
}

void TextMesh::draw(RenderContext& context) const {
    if (text.empty() || color.a <= 0) return;
    DrawItem item;
    item.text = text;
    item.color = color;
    item.bold = bold;
    item.align = anchor;
    item.fontSize = characterSize * std::fabs(transform().lossyScale().y) * context.pixelsPerUnit();
    const Vec2 at = context.toPixels(transform().position());
    // A rectangle of no size at the anchor: the alignment places the text around the point.
    item.x = at.x;
    item.y = at.y;
    item.w = 0;
    item.h = 0;
    // Turned with the object, less the camera's own turn (screen angles are clockwise).
    const float cameraAngle = std::atan2(context.cameraSin(), context.cameraCos()) * kRadToDeg;
    item.angle = std::remainder(cameraAngle - transform().eulerAngles().z, 360.0f);
    context.addText(std::move(item));
}

}  // namespace gloom

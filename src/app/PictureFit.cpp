/*
 * Copies a finished draw list and scales its positions, sizes and fonts by one factor, with the
 * spare room split equally on both sides.
 */
#include "app/PictureFit.h"

#include <algorithm>

#include "platform/render/DrawList.h"

namespace gloom {

void fitPicture(const DrawList& from, int width, int height, DrawList& to) {
    to = from;
    to.width = width;
    to.height = height;
    // A picture without area would divide by zero below, and one of the right size needs only the
    // copy.
    if (from.width <= 0 || from.height <= 0 || (from.width == width && from.height == height)) return;
    // From 1080 x 1920 into 1000 x 960: min(0.926, 0.5) is 0.5, giving 540 x 960 with dx 230 and
    // dy 0.
    const float scale = std::min(static_cast<float>(width) / from.width, static_cast<float>(height) / from.height);
    const float dx = (width - from.width * scale) * 0.5f, dy = (height - from.height * scale) * 0.5f;
    for (DrawItem& item : to.items) {
        for (DrawVertex& v : item.vertices) v.position = {v.position.x * scale + dx, v.position.y * scale + dy};
        item.x = item.x * scale + dx;
        item.y = item.y * scale + dy;
        item.w *= scale;
        item.h *= scale;
        item.fontSize *= scale;
        if (item.clipW > 0) {
            item.clipX = item.clipX * scale + dx;
            item.clipY = item.clipY * scale + dy;
            item.clipW *= scale;
            item.clipH *= scale;
        }
    }
}

}  // namespace gloom

#pragma once
// A frame's picture drawn at one size, shown in a drawing area of another: scaled evenly (so nothing is
// stretched) and centred. A replay is drawn at the screen size it was recorded at, whatever the window.

namespace gloom {

struct DrawList;

// `to` becomes `from` fitted into width x height pixels.
void fitPicture(const DrawList& from, int width, int height, DrawList& to);

}  // namespace gloom

#pragma once
// The player's jelly looks. Each is drawn centred in a square, the body colour filling the circle that
// touches the edges (the blob's triangle fan maps that circle onto its outline); the face and the
// look's accessories lie inside the circle.

#include "content/art/ArtCanvas.h"

namespace gloom {

constexpr int kPlayerLooks = 11;
// Look 11 (index 10) is a robot with lit eyes that never close.
constexpr bool playerLookHasClosedEyes(int look) {
    return look != 10;
}

// `look` is the player index (0 .. kPlayerLooks - 1); `dark` is the second player's dark body.
void paintBlob(ArtCanvas& c, int look, bool eyesClosed, bool dark);

}  // namespace gloom

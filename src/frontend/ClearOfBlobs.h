#pragma once
// Keeps a message on the screen off the blobs: a rect in one half of the screen (a hint's banner, a
// prompt) that a blob comes near moves to the same place mirrored in the other half, unless a blob is
// near there too. A blob counts as near within a tenth of the screen's height of the rect.

namespace gloom {

class RectTransform;
class Scene;

void keepClearOfBlobs(RectTransform& rect, Scene& scene);

}  // namespace gloom

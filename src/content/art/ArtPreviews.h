#pragma once
// Shop and chest previews of the explosion styles and the environments.

#include "content/art/ArtCanvas.h"

namespace gloom::art {

constexpr int kExplosionStyles = 6;
constexpr int kEnvironments = 9;

struct EnvironmentLook {
    Color top, mid, bottom, brick;
};

// The built-in looks, used when no environment colour file is given.
EnvironmentLook defaultEnvironmentLook(int index);

void explosionStyle(ArtCanvas& c, int style);                                // 100 x 100
void environmentCard(ArtCanvas& c, const EnvironmentLook& look, int index);  // 100 x 128

}  // namespace gloom::art

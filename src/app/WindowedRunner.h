#pragma once
// The game in a desktop window: mouse as a finger, Escape and Backspace as the back key.

#include "app/CommandLine.h"

namespace gloom {

int runWindowed(const RunOptions& options);

}  // namespace gloom

#pragma once
// The rating upload, a routine: sends the stars and the comment with one request (RatingForm), waits
// for the answer without blocking a frame, writes the failure's error text or "Form upload complete!"
// to the log, and stores "Rate" (1 with stars, 2 with none) either way; then `done` learns whether it
// was sent. Started by a component, it ends with it: a request still on its way is then cancelled,
// "Rate" is not written and `done` is not called.

#include <functional>
#include <string>

#include "platform/routine/Routine.h"

namespace gloom {

class Scene;

Routine Upload(Scene& scene, int s, std::string comment, std::function<void(bool sent)> done = {});

}  // namespace gloom

#pragma once
// SDL_ttf keeps one FreeType library for the whole process: starting and ending SDL_ttf and opening and
// closing faces change it, and must not run on two threads at once (the server's replay checkers start
// game runtimes, each measuring text with faces of its own, on several threads). Every such call of the
// backend holds this lock; using a face that one thread owns needs none. Internal to src/platform/sdl.

#include <mutex>

namespace gloom::sdl {

std::mutex& ttfLock();

}  // namespace gloom::sdl

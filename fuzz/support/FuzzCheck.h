#pragma once
// What a fuzz target does when a reader breaks one of its promises: says which, and aborts, so that
// libFuzzer (or the replay of the corpus) reports the input as a failure.

#include <cstdio>
#include <cstdlib>

namespace gloom::fuzz {

inline void check(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace gloom::fuzz

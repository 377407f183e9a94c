/*
 * Makes the samples once under a once-flag, then frees the maker with all it captured.
 */
#include "platform/anim/DeferredSamples.h"

namespace gloom {

const std::vector<float>& DeferredSamples::get() const {
    std::call_once(once_, [this] {
        samples_ = make_();
        make_ = nullptr;
        made_ = true;
    });
    return samples_;
}

bool DeferredSamples::made() const {
    return made_;
}

}  // namespace gloom

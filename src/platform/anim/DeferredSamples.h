#pragma once
// The samples of a clip that are made when they are first asked for, and kept: their count is known
// at once, so a clip's length is too, and a run that plays nothing aloud never makes them.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace gloom {

class DeferredSamples {
public:
    using Maker = std::function<std::vector<float>()>;
    // `make` must return `count` samples.
    DeferredSamples(std::size_t count, Maker make) : count_(count), make_(std::move(make)) {}

    std::size_t count() const { return count_; }
    const std::vector<float>& get() const;  // makes them on the first call
    bool made() const;

private:
    std::size_t count_;
    mutable Maker make_;
    mutable std::vector<float> samples_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
};

}  // namespace gloom

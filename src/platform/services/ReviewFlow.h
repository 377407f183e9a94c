#pragma once
// The store's in-app review: first request the review information, then launch the flow with it.
// Answers are queued and handed out by poll(), called once per frame on the main thread.

#include <cstdint>
#include <functional>

namespace gloom {

enum class ReviewError {
    None,           // no error
    StoreNotFound,  // no store on this device
    NoInfo,         // the review information could not be had
    LaunchFailed,   // the flow could not be shown
};

// "None", "StoreNotFound", "NoInfo", "LaunchFailed".
const char* reviewErrorName(ReviewError error);

// What requestReviewInfo hands back; launchReviewFlow takes it.
struct ReviewInfo {
    std::uint64_t token = 0;  // 0: no information
    explicit operator bool() const { return token != 0; }
};

class ReviewFlow {
public:
    using InfoCallback = std::function<void(ReviewError, ReviewInfo)>;
    using LaunchCallback = std::function<void(ReviewError)>;

    virtual ~ReviewFlow() = default;
    virtual void requestReviewInfo(InfoCallback done) = 0;
    virtual void launchReviewFlow(const ReviewInfo& info, LaunchCallback done) = 0;
    virtual void poll() = 0;
};

}  // namespace gloom

/*
 * Answers review requests and launches from a queue, so callbacks run only in poll, while the
 * error and token are settled at the time of the call.
 */
#include "platform/services/LocalReviewFlow.h"

namespace gloom {

void LocalReviewFlow::requestReviewInfo(InfoCallback done) {
    const ReviewError error = requestError_;
    const ReviewInfo info{error == ReviewError::None ? nextToken_++ : 0};
    queue_.push_back([error, info, done = std::move(done)] {
        if (done) done(error, info);
    });
}

void LocalReviewFlow::launchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
    ReviewError error = launchError_;
    // With nextToken_ at 3, tokens 1 and 2 pass; 3 was not handed out yet and fails.
    if (error == ReviewError::None && (!info || info.token >= nextToken_)) error = ReviewError::LaunchFailed;
    queue_.push_back([this, error, done = std::move(done)] {
        if (error == ReviewError::None) ++timesShown_;
        if (done) done(error);
    });
}

void LocalReviewFlow::poll() {
    std::vector<std::function<void()>> due = std::move(queue_);
    queue_.clear();
    for (auto& answer : due) answer();
}

}  // namespace gloom

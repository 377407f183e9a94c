#pragma once
// The review flow of a device without a store: the information is always there (unless told to fail),
// and launching records that the flow was shown and completes without error.

#include <functional>
#include <vector>

#include "platform/services/ReviewFlow.h"

namespace gloom {

class LocalReviewFlow : public ReviewFlow {
public:
    void requestReviewInfo(InfoCallback done) override;
    // Launching with information this flow did not hand out fails with LaunchFailed.
    void launchReviewFlow(const ReviewInfo& info, LaunchCallback done) override;
    void poll() override;

    // For tests: the error the next requests (or launches) answer with; None for success.
    void setRequestError(ReviewError error) { requestError_ = error; }
    void setLaunchError(ReviewError error) { launchError_ = error; }

    int timesShown() const { return timesShown_; }
    std::size_t queued() const { return queue_.size(); }

private:
    ReviewError requestError_ = ReviewError::None;
    ReviewError launchError_ = ReviewError::None;
    std::uint64_t nextToken_ = 1;
    int timesShown_ = 0;
    std::vector<std::function<void()>> queue_;
};

}  // namespace gloom

/*
 * Checks the two-step review flow: information is requested first, then passed on to launch the
 * flow, with each answer delivered by poll(). A shared helper runs both steps and records how each
 * ended, so the tests can compare successes and forced failures. The flow's count of showings
 * confirms whether anything was really displayed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/LocalReviewFlow.h"

namespace gloom {
namespace {

// An empty member means that step was never answered; launch stays empty when the request failed,
// because the launch is then not attempted.
struct Outcome {
    std::optional<ReviewError> request;
    std::optional<ReviewError> launch;
};

// The game's order: request the information, and only if it came, launch the flow with it.
Outcome review(LocalReviewFlow& flow) {
    Outcome outcome;
    flow.requestReviewInfo([&](ReviewError error, ReviewInfo info) {
        outcome.request = error;
        if (error != ReviewError::None) return;
        flow.launchReviewFlow(info, [&](ReviewError e) { outcome.launch = e; });
    });
    // The launch is queued from inside the request's answer, so one poll may not finish both
    // steps. Three leave room to spare.
    for (int frame = 0; frame < 3; ++frame) flow.poll();
    return outcome;
}

TEST(LocalReviewFlowTest, RequestThenLaunchShowsTheFlow) {
    LocalReviewFlow flow;
    std::optional<ReviewError> request;
    flow.requestReviewInfo([&](ReviewError e, ReviewInfo) { request = e; });
    EXPECT_FALSE(request);  // answered in poll(), not inside the call
    flow.poll();
    EXPECT_EQ(request, ReviewError::None);

    const Outcome outcome = review(flow);
    EXPECT_EQ(outcome.request, ReviewError::None);
    EXPECT_EQ(outcome.launch, ReviewError::None);
    // The first request above was never followed by a launch, so it adds nothing to the count.
    EXPECT_EQ(flow.timesShown(), 1);
}

TEST(LocalReviewFlowTest, FailuresAreReportedByTheirCode) {
    struct Case {
        ReviewError requestError;
        ReviewError launchError;
        std::optional<ReviewError> request;
        std::optional<ReviewError> launch;
    };
    // A failed request leaves the launch unanswered; a failed launch comes after a request that
    // succeeded. Neither may count as a showing.
    const std::vector<Case> cases = {
        {ReviewError::NoInfo, ReviewError::None, ReviewError::NoInfo, std::nullopt},
        {ReviewError::StoreNotFound, ReviewError::None, ReviewError::StoreNotFound, std::nullopt},
        {ReviewError::None, ReviewError::LaunchFailed, ReviewError::None, ReviewError::LaunchFailed},
    };
    for (const Case& c : cases) {
        LocalReviewFlow flow;
        flow.setRequestError(c.requestError);
        flow.setLaunchError(c.launchError);
        const Outcome outcome = review(flow);
        EXPECT_EQ(outcome.request, c.request);
        EXPECT_EQ(outcome.launch, c.launch);
        EXPECT_EQ(flow.timesShown(), 0);
    }
}

TEST(LocalReviewFlowTest, LaunchWithoutInformationFromTheFlowFails) {
    LocalReviewFlow flow;
    // Neither value was handed out by this flow, one being default-made and the other invented, so
    // launching must check where its information came from.
    for (const ReviewInfo info : {ReviewInfo{}, ReviewInfo{77}}) {
        std::optional<ReviewError> launch;
        flow.launchReviewFlow(info, [&](ReviewError e) { launch = e; });
        flow.poll();
        EXPECT_EQ(launch, ReviewError::LaunchFailed);
    }
    EXPECT_EQ(flow.timesShown(), 0);
}

TEST(LocalReviewFlowTest, ErrorCodesHaveNames) {
    EXPECT_STREQ(reviewErrorName(ReviewError::None), "None");
    EXPECT_STREQ(reviewErrorName(ReviewError::StoreNotFound), "StoreNotFound");
    EXPECT_STREQ(reviewErrorName(ReviewError::NoInfo), "NoInfo");
    EXPECT_STREQ(reviewErrorName(ReviewError::LaunchFailed), "LaunchFailed");
}

}  // namespace
}  // namespace gloom

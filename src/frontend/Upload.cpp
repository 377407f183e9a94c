/*
 * Carries one rating from request to stored result in a single coroutine. The HTTP callback fills
 * a shared Answer, the routine waits for its done flag, and a guard object cancels the request if
 * the routine is destroyed first. Failures found before sending fill the same Answer, so they take
 * the same path to the log, the profile and the caller.
 */
#include "frontend/Upload.h"

#include <memory>

#include "frontend/RatingForm.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Settings.h"

namespace gloom {

namespace {

struct Answer {
    bool done = false;
    HttpResponse response;
};

// Cancels the request when the routine ends before its answer (the owner went away).
class PendingRequest {
public:
    PendingRequest(HttpClient* http, RequestId id, std::shared_ptr<Answer> answer)
        : http_(http), id_(id), answer_(std::move(answer)) {}
    ~PendingRequest() {
        if (http_ && !answer_->done) http_->cancel(id_);
    }
    // A copy would cancel the same request a second time from its own destructor.
    PendingRequest(const PendingRequest&) = delete;
    PendingRequest& operator=(const PendingRequest&) = delete;

private:
    HttpClient* http_;
    RequestId id_;
    std::shared_ptr<Answer> answer_;
};

}  // namespace

// The count, comment and callback are taken by value so that they live across the wait; the scene
// is only referenced and must outlive the routine.
Routine Upload(Scene& scene, int s, std::string comment, std::function<void(bool sent)> done) {
    auto answer = std::make_shared<Answer>();
    HttpClient* http = scene.engine().tryService<HttpClient>();
    const std::string endpoint = RatingForm::endpoint(scene.engine().tryService<Settings>());
    RequestId id = 0;
    if (!http || endpoint.empty()) {
        answer->done = true;
        answer->response.isError = true;
        answer->response.error = http ? "No review host set" : "No HTTP client";
    } else {
        // The callback holds its own share of the answer, so its writes stay valid even if the
        // routine's frame is gone.
        id = http->postForm(RatingForm::requestUrl(endpoint, s, comment), {}, [answer](const HttpResponse& response) {
            answer->response = response;
            answer->done = true;
        });
    }
    // Must exist before the wait: destroying the suspended routine runs its destructor, while
    // after an answer the destructor does nothing.
    PendingRequest pending(http, id, answer);
    if (!answer->done) co_await waitUntil([&answer] { return answer->done; });

    if (answer->response.isError) {
        scene.log().warning(answer->response.error);
    } else {
        scene.log().info("Form upload complete!");
    }
    scene.engine().service<ProfileStore>().setInt("Rate", RatingForm::rateFlag(s));
    if (done) done(!answer->response.isError);
}

}  // namespace gloom

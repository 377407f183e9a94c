#pragma once
// The game's HTTP client while play is recorded: it passes every request on to the real client and
// writes each answer into the recording, in the frame the game receives it.

#include <map>
#include <string>

#include "platform/services/HttpClient.h"

namespace gloom {

class ReplayRecorder;

class RecordingHttpClient final : public HttpClient {
public:
    RecordingHttpClient(HttpClient& inner, ReplayRecorder& recorder) : inner_(inner), recorder_(recorder) {}

    RequestId get(const std::string& url, HttpCallback callback) override;
    RequestId postForm(const std::string& url, HttpFields fields, HttpCallback callback) override;
    RequestId send(HttpRequest request, HttpCallback callback) override;
    void cancel(RequestId id) override { inner_.cancel(id); }
    void poll() override { inner_.poll(); }
    void clearCache() override { inner_.clearCache(); }
    std::size_t pending() const override { return inner_.pending(); }

    // An answer as the recording keeps it, and back.
    static std::string toText(const HttpResponse& response);
    static HttpResponse fromText(const std::string& text);

private:
    HttpCallback recorded(HttpCallback callback);

    HttpClient& inner_;
    ReplayRecorder& recorder_;
};

}  // namespace gloom

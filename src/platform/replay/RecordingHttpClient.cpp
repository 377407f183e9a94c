/*
 * Passes requests to the real client with their callbacks wrapped, so each answer is recorded as
 * text before the game's callback runs. The text is made by toText and read by fromText, which
 * must agree on the order of the fields.
 */
#include "platform/replay/RecordingHttpClient.h"

#include <sstream>

#include "platform/replay/ReplayRecorder.h"

namespace gloom {

// "isError status fromCache errorLength " then the error text and the body, byte for byte.
std::string RecordingHttpClient::toText(const HttpResponse& r) {
    // Status 200 with body "hi" and no error gives "0 200 0 0 hi"; the length is what separates
    // error text from body.
    return std::to_string(r.isError ? 1 : 0) + ' ' + std::to_string(r.status) + ' ' +
           std::to_string(r.fromCache ? 1 : 0) + ' ' + std::to_string(r.error.size()) + ' ' + r.error + r.body;
}

HttpResponse RecordingHttpClient::fromText(const std::string& text) {
    HttpResponse r;
    std::istringstream in(text);
    int isError = 1, fromCache = 0;
    std::size_t errorLength = 0;
    // One single space is taken after the length, so an error or body that starts with spaces
    // keeps them.
    if (!(in >> isError >> r.status >> fromCache >> errorLength) || in.get() != ' ') {
        return {true, 0, "the recorded answer is not understood", {}, false};
    }
    const auto at = static_cast<std::size_t>(in.tellg());
    // Subtracting from the size, rather than adding to the length, avoids overflow on a huge
    // length.
    if (errorLength > text.size() - at) return {true, 0, "the recorded answer is not understood", {}, false};
    r.isError = isError != 0;
    r.fromCache = fromCache != 0;
    r.error = text.substr(at, errorLength);
    r.body = text.substr(at + errorLength);
    return r;
}

HttpCallback RecordingHttpClient::recorded(HttpCallback callback) {
    const std::uint32_t number = recorder_.requestNumber("http");
    const std::uint64_t generation = recorder_.generation();
    // The wrapper holds the recorder, not this client, so the recorder has to outlive outstanding
    // requests.
    ReplayRecorder* recorder = &recorder_;
    return [recorder, number, generation, callback = std::move(callback)](const HttpResponse& response) {
        recorder->recordAnswer(generation, "http", number, toText(response));
        if (callback) callback(response);
    };
}

RequestId RecordingHttpClient::get(const std::string& url, HttpCallback callback) {
    return inner_.get(url, recorded(std::move(callback)));
}

RequestId RecordingHttpClient::send(HttpRequest request, HttpCallback callback) {
    return inner_.send(std::move(request), recorded(std::move(callback)));
}

RequestId RecordingHttpClient::postForm(const std::string& url, HttpFields fields, HttpCallback callback) {
    return inner_.postForm(url, std::move(fields), recorded(std::move(callback)));
}

}  // namespace gloom

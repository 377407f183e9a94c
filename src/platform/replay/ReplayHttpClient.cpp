/*
 * Requests wait in a map under numbers counted from 0, while the caller gets a separate id counted
 * from 1. The arguments of a request are ignored: its place in the call order alone decides which
 * recorded answer it gets.
 */
#include "platform/replay/ReplayHttpClient.h"

#include <algorithm>

#include "platform/replay/RecordingHttpClient.h"

namespace gloom {

RequestId ReplayHttpClient::start(HttpCallback callback) {
    const RequestId id = nextId_++;
    waiting_[nextNumber_++] = {id, std::move(callback)};
    return id;
}

RequestId ReplayHttpClient::get(const std::string&, HttpCallback callback) {
    return start(std::move(callback));
}

RequestId ReplayHttpClient::postForm(const std::string&, HttpFields, HttpCallback callback) {
    return start(std::move(callback));
}

RequestId ReplayHttpClient::send(HttpRequest, HttpCallback callback) {
    return start(std::move(callback));
}

void ReplayHttpClient::cancel(RequestId id) {
    // The map is keyed by number, so the id has to be searched for. The cancelled number is not
    // reused, which keeps later requests matched to their answers.
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
        if (it->second.first == id) {
            waiting_.erase(it);
            return;
        }
    }
}

void ReplayHttpClient::answer(std::uint32_t number, const std::string& text) {
    arrived_.emplace_back(number, text);
}

void ReplayHttpClient::poll() {
    std::vector<std::pair<std::uint32_t, std::string>> now;
    now.swap(arrived_);
    for (auto& [number, text] : now) {
        auto it = waiting_.find(number);
        if (it == waiting_.end()) continue;  // cancelled since
        HttpCallback callback = std::move(it->second.second);
        // Removed before the call, so pending() no longer counts this request inside its callback.
        waiting_.erase(it);
        if (callback) callback(RecordingHttpClient::fromText(text));
    }
}

}  // namespace gloom

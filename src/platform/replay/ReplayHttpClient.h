#pragma once
// The HTTP client a replay plays with: it sends nothing; each request gets the answer the recording
// holds for it, in the frame the recorded game received it. Requests the recording never answered
// stay pending.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"

namespace gloom {

class ReplayHttpClient final : public HttpClient {
public:
    RequestId get(const std::string& url, HttpCallback callback) override;
    RequestId postForm(const std::string& url, HttpFields fields, HttpCallback callback) override;
    RequestId send(HttpRequest request, HttpCallback callback) override;
    void cancel(RequestId id) override;
    void poll() override;
    void clearCache() override {}
    std::size_t pending() const override { return waiting_.size(); }

    // The recorded answer to request `number`, delivered at the next poll.
    void answer(std::uint32_t number, const std::string& text);

private:
    RequestId start(HttpCallback callback);

    std::uint32_t nextNumber_ = 0;
    std::map<std::uint32_t, std::pair<RequestId, HttpCallback>> waiting_;  // by request number
    std::vector<std::pair<std::uint32_t, std::string>> arrived_;
    RequestId nextId_ = 1;
};

}  // namespace gloom

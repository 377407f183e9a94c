/*
 * Writes the JSON answers and checks a request before its content is used. Plain errors and the
 * rate limit's answer all end in the one JSON writer. When the body check fails it has already
 * written its reply, so the caller only has to return.
 */
#include "server/Replies.h"

#include <algorithm>
#include <cstring>

namespace gloom::server {

void replyJson(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    // Text that is not valid UTF-8 would make dump throw by default; here the bad bytes become the
    // replacement character.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void replyError(httplib::Response& res, int status, const std::string& message) {
    replyJson(res, status, {{"error", message}});
}

void replyTooMany(httplib::Response& res, const RateLimiter::Decision& decision) {
    res.set_header("Retry-After", std::to_string(decision.retryAfterSeconds));
    replyError(res, 429, "too many reports; try again later");
}

std::optional<nlohmann::json> readObject(const httplib::Request& req, httplib::Response& res, std::size_t maxBytes,
                                         std::initializer_list<const char*> allowed) {
    // A body sent in chunks has no length to be refused by before it is read.
    if (req.body.size() > maxBytes) {
        replyError(res, 413, "the body is too large");
        return std::nullopt;
    }
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        replyError(res, 400, "the body must be a JSON object");
        return std::nullopt;
    }
    // One unknown key refuses the whole body, so a misspelt field is reported instead of ignored.
    for (const auto& [key, value] : body.items()) {
        const bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
        if (!known) {
            replyError(res, 400, "unknown field \"" + key + "\"");
            return std::nullopt;
        }
    }
    return body;
}

std::optional<std::string> singleParam(const httplib::Request& req, const char* name) {
    if (req.get_param_value_count(name) != 1) return std::nullopt;
    return req.get_param_value(name);
}

}  // namespace gloom::server

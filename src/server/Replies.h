#pragma once
// How the routes answer: JSON bodies, JSON errors ({"error": "..."}), and the request checks they all
// share (a JSON object body with only the fields a route takes).

#include <httplib.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/RateLimiter.h"

namespace gloom::server {

void replyJson(httplib::Response& res, int status, const nlohmann::json& body);
void replyError(httplib::Response& res, int status, const std::string& message);
void replyTooMany(httplib::Response& res, const RateLimiter::Decision& decision);

// The body as a JSON object of at most `maxBytes` holding no field but `allowed`; answers 413 or 400 and
// gives nullopt otherwise.
std::optional<nlohmann::json> readObject(const httplib::Request& req, httplib::Response& res, std::size_t maxBytes,
                                         std::initializer_list<const char*> allowed);
// A query parameter given exactly once, or nullopt (also when it is given twice).
std::optional<std::string> singleParam(const httplib::Request& req, const char* name);

}  // namespace gloom::server

/*
 * Builds the rating request's address in two steps: one joins host and path from the settings, the
 * other appends the query to the endpoint it is given.
 */
#include "frontend/RatingForm.h"

#include "platform/services/Settings.h"

namespace gloom {

std::string RatingForm::endpoint(const Settings* settings) {
    if (!settings) return {};
    const std::string host = settings->getString("reviewHost", "");
    // An empty result tells Upload() to skip the request.
    if (host.empty()) return {};
    return host + settings->getString("ratingPath", kDefaultPath);
}

HttpFields RatingForm::queryParameters(int stars, const std::string& comment) {
    return {{"action", "review"}, {"s", std::to_string(stars)}, {"i", comment}};
}

std::string RatingForm::requestUrl(const std::string& endpoint, int stars, const std::string& comment) {
    return HttpClient::withQuery(endpoint, queryParameters(stars, comment));
}

}  // namespace gloom

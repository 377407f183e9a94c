#pragma once
// The rating form's request: an HTTP POST with an empty form to the review endpoint, the settings
// "reviewHost" followed by "ratingPath", with the query parameters action=review, s (the stars in
// decimal) and i (the comment), in that order, percent-encoded by the HTTP client.

#include <string>

#include "platform/services/HttpClient.h"

namespace gloom {

class Settings;

class RatingForm {
public:
    static constexpr const char* kDefaultPath = "/quillbay/php/common.php";

    // The review endpoint; "" when the settings (or their "reviewHost") are missing. The path
    // defaults to kDefaultPath.
    static std::string endpoint(const Settings* settings);
    static HttpFields queryParameters(int stars, const std::string& comment);
    static std::string requestUrl(const std::string& endpoint, int stars, const std::string& comment);
    // The stored "Rate" after an upload: 1 with stars, 2 with none.
    static int rateFlag(int stars) { return stars != 0 ? 1 : 2; }
};

}  // namespace gloom

/*
 * Percent-encodes text through libcurl, and builds query URLs and JSON requests. Names and values
 * pass through escape(), so a & or = inside one cannot split a field.
 */
#include "platform/services/HttpClient.h"

#include <curl/curl.h>

#include <climits>
#include <memory>

namespace gloom {

std::string HttpClient::escape(const std::string& text) {
    if (text.empty()) return {};
    // The length goes to curl as an int; longer text gives an empty string.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return {};
    struct Free {
        void operator()(char* p) const { curl_free(p); }
    };
    // Since curl 7.82 the handle argument is not used; escaping needs no transfer.
    std::unique_ptr<char, Free> escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return escaped ? std::string(escaped.get()) : std::string();
}

HttpRequest HttpRequest::json(std::string method, std::string url, std::string body, HttpFields headers) {
    headers.emplace_back("Content-Type", "application/json");
    return {std::move(method), std::move(url), std::move(headers), std::move(body)};
}

std::string HttpClient::withQuery(const std::string& url, const HttpFields& parameters) {
    if (parameters.empty()) return url;
    std::string result = url;
    // With x=1 and y=2, "/a" becomes "/a?x=1&y=2" and "/a?k=0" becomes "/a?k=0&x=1&y=2".
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [name, value] : parameters) {
        result += separator;
        result += escape(name);
        result += '=';
        result += escape(value);
        separator = '&';
    }
    return result;
}

}  // namespace gloom

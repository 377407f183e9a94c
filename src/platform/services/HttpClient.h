#pragma once
// The game's HTTP client: GET, form POST and requests of any method with headers and a body (what a
// JSON API needs), none of which blocks a frame. Completions are delivered by poll(), called once per
// frame on the main thread, and never inside the call that started a request.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gloom {

using RequestId = std::uint64_t;

struct HttpResponse {
    bool isError = false;  // a network failure, a timeout, or an HTTP status of 400 or more
    long status = 0;       // the HTTP status; 0 when no answer came
    std::string error;     // why it failed ("HTTP 404", "Timeout was reached: ..."); empty on success
    std::string body;
    bool fromCache = false;  // answered from the download cache
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpFields = std::vector<std::pair<std::string, std::string>>;

// A request sent as it is given.
struct HttpRequest {
    std::string method = "GET";  // upper-case letters only: GET, POST, PUT, DELETE...
    std::string url;
    HttpFields headers;  // name and value of each ("Authorization", "Bearer ..."); no line breaks in either
    std::string body;    // sent when not empty, or when the method is POST or PUT

    // A request whose body is JSON text, with Content-Type application/json.
    static HttpRequest json(std::string method, std::string url, std::string body, HttpFields headers = {});
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual RequestId get(const std::string& url, HttpCallback callback) = 0;
    // Sends the fields url-encoded as an application/x-www-form-urlencoded body (empty for no fields).
    virtual RequestId postForm(const std::string& url, HttpFields fields, HttpCallback callback) = 0;
    // Sends the request as it is; never answered from the download cache. A request that cannot be sent
    // as given (a bad method, a line break in a header) fails with an error answer.
    virtual RequestId send(HttpRequest request, HttpCallback callback) = 0;
    // Drops a request: its callback is never called. Unknown or finished ids are ignored.
    virtual void cancel(RequestId id) = 0;
    // Advances the transfers without waiting and runs the callbacks of those that finished.
    virtual void poll() = 0;
    // Empties the download cache.
    virtual void clearCache() = 0;
    // Requests started whose callbacks have not run yet.
    virtual std::size_t pending() const = 0;

    // `url` with the parameters appended as its query, names and values percent-encoded.
    static std::string withQuery(const std::string& url, const HttpFields& parameters);
    // Percent-encodes a name or value of a query or form (every byte but A-Z a-z 0-9 - . _ ~).
    static std::string escape(const std::string& text);
};

}  // namespace gloom

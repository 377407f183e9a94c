#pragma once
// HttpClient on libcurl's multi interface: poll() runs curl_multi_perform once, without waiting, and
// hands out the finished transfers. Successful GET answers are kept in a download cache folder (one
// file per URL, named by a hash of it) and later GETs of the same URL are answered from there until
// clearCache() empties it.

#include <curl/curl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/HttpClient.h"

namespace gloom {

class Log;
class Settings;

// How CurlHttpClient fetches.
struct CurlHttpOptions {
    static constexpr double kDefaultTimeoutSeconds = 10;
    static constexpr double kLongestTimeoutSeconds = 600;
    static constexpr std::size_t kDefaultMaxResponseBytes = 8 * 1024 * 1024;

    CurlHttpOptions() = default;
    CurlHttpOptions(double timeout, std::string cache) : timeoutSeconds(timeout), cacheFolder(std::move(cache)) {}

    double timeoutSeconds = kDefaultTimeoutSeconds;  // a whole request, connection included
    std::string cacheFolder;                         // "" keeps no cache
    // The most bytes an answer may have, as sent and once decompressed; past it the transfer is stopped
    // and the request fails. A URL whose path is listed has its own limit.
    std::size_t maxResponseBytes = kDefaultMaxResponseBytes;
    std::map<std::string, std::size_t> maxResponseBytesByPath;

    std::size_t maxResponseBytesFor(const std::string& url) const;
};

class CurlHttpClient : public HttpClient {
public:
    using Options = CurlHttpOptions;
    static constexpr double kDefaultTimeoutSeconds = Options::kDefaultTimeoutSeconds;
    static constexpr double kLongestTimeoutSeconds = Options::kLongestTimeoutSeconds;
    static constexpr std::size_t kDefaultMaxResponseBytes = Options::kDefaultMaxResponseBytes;

    // Options from the settings: "http.timeoutSeconds", "http.maxResponseBytes" and
    // "http.maxResponseBytesByPath" (an object of URL paths and their limits, added to those `options`
    // holds). A limit that is not a positive whole number keeps the default with a warning in `log`.
    static Options optionsFrom(const Settings& settings, std::string cacheFolder, Log* log = nullptr,
                               Options options = {});

    // A timeout that is not above 0 and at most kLongestTimeoutSeconds (0 or less would take it away, a
    // huge number would wrap into a tiny one) is replaced by the default, with a warning.
    CurlHttpClient(Log& log, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId get(const std::string& url, HttpCallback callback) override;
    RequestId postForm(const std::string& url, HttpFields fields, HttpCallback callback) override;
    RequestId send(HttpRequest request, HttpCallback callback) override;
    void cancel(RequestId id) override;
    void poll() override;
    // Waits until every transfer under way has finished (or `maxSeconds` have passed), so that the next
    // poll() hands out all their answers. A headless run does this every frame: the answer to a request
    // made in one frame then always arrives in the next, however fast the network is.
    void finishTransfers(double maxSeconds);
    void clearCache() override;
    std::size_t pending() const override;

    const Options& options() const { return options_; }
    // The cache file a URL is kept in ("" without a cache).
    std::string cacheFileFor(const std::string& url) const;

private:
    struct EasyCleanup {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct MultiCleanup {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };
    struct ListFree {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    using Easy = std::unique_ptr<CURL, EasyCleanup>;
    using Multi = std::unique_ptr<CURLM, MultiCleanup>;
    using List = std::unique_ptr<curl_slist, ListFree>;

    struct Transfer {
        RequestId id = 0;
        std::string url;
        bool cacheable = false;  // a GET whose answer goes into the cache
        Easy easy;
        List headers;
        std::string requestBody;
        std::string responseBody;
        std::size_t maxBytes = 0;
        bool tooLarge = false;  // stopped for passing maxBytes
        char errorText[CURL_ERROR_SIZE] = {};
        HttpCallback callback;
    };
    struct Ready {
        RequestId id;
        HttpResponse response;
        HttpCallback callback;
    };

    RequestId start(HttpRequest request, bool cacheable, HttpCallback callback);
    // The request's method and headers set on its transfer; false when they cannot be sent as given.
    bool setMethodAndHeaders(Transfer& transfer, const HttpRequest& request);
    void fail(RequestId id, const std::string& error, HttpCallback callback);
    void finish(Transfer& transfer, CURLcode result);
    bool readCache(const std::string& url, std::string& body) const;
    void writeCache(const std::string& url, const std::string& body);
    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* transfer);
    static int progress(void* transfer, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t);

    Log& log_;
    Options options_;
    bool globalReady_ = false;
    Multi multi_;
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    std::vector<Ready> ready_;       // finished, waiting for the next poll()
    std::vector<Ready> delivering_;  // being handed out by the current poll()
    std::size_t delivered_ = 0;      // how many of delivering_ have been handed out
    bool polling_ = false;
};

}  // namespace gloom

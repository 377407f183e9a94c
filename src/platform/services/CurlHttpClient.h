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

class CurlHttpClient : public HttpClient {
public:
    struct Options {
        double timeoutSeconds = 10;  // a whole request, connection included
        std::string cacheFolder;     // "" keeps no cache
    };
    // Options from the settings: "http.timeoutSeconds".
    static Options optionsFrom(const Settings& settings, std::string cacheFolder);

    CurlHttpClient(Log& log, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    RequestId get(const std::string& url, HttpCallback callback) override;
    RequestId postForm(const std::string& url, HttpFields fields, HttpCallback callback) override;
    RequestId send(HttpRequest request, HttpCallback callback) override;
    void cancel(RequestId id) override;
    void poll() override;
    void clearCache() override;
    std::size_t pending() const override;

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

/*
 * Runs HTTP requests side by side on one libcurl multi handle and hands out their answers from
 * poll(). A started request lives in transfers_ until libcurl is done with it; finish() then turns
 * it into a response in ready_. Cache hits and requests that could not start go straight to
 * ready_, so a callback never runs inside the call that made the request. poll() moves ready_ into
 * delivering_ and calls back from there. Successful answers to get() are also stored as files
 * named by a hash of the URL, when there is a usable cache folder.
 */
#include "platform/services/CurlHttpClient.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/services/Log.h"
#include "platform/services/Settings.h"

namespace gloom {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCacheSuffix = ".httpcache";
constexpr const char* kPartSuffix = ".httpcache.part";
// A 64-bit hash at four bits a digit.
constexpr std::size_t kHashDigits = 16;

// The multiplication wraps modulo 2^64. Cache files outlive the run, so the hash must give the
// same value in every run, which std::hash does not promise.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Only names this client makes: 16 lower-case hex digits and one of its two suffixes.
bool isCacheName(const std::string& name) {
    for (const char* suffix : {kCacheSuffix, kPartSuffix}) {
        const std::string s = suffix;
        // The size is compared first, because compare throws when its start lies past the end of
        // the name.
        if (name.size() != kHashDigits + s.size() || name.compare(kHashDigits, s.size(), s) != 0) continue;
        if (std::all_of(name.begin(), name.begin() + kHashDigits,
                        [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
            return true;
    }
    return false;
}

// A positive whole number of bytes from a setting, or nothing (with a warning) for anything else.
std::optional<std::size_t> byteLimit(const nlohmann::json& value, const std::string& name, Log* log) {
    // Zero, negative numbers, fractions such as 1.5 and strings all fall through to the warning.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > 0) return value.get<std::uint64_t>();
    if (log) log->warning("HTTP: " + name + " needs a positive whole number of bytes; the default is kept");
    return std::nullopt;
}

// The path of a URL: from the first "/" after "scheme://host", up to its query or fragment.
std::string pathOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (start == std::string::npos) return "/";
    return url.substr(start, url.find_first_of("?#", start) - start);
}

// libcurl's error text without the times it mentions ("... after 2 ms: ...", "timed out after 300
// milliseconds"): the same failure reads the same on a fast or a slow machine, so reports stay identical.
std::string withoutTimes(std::string text) {
    for (const std::string unit : {" ms", " milliseconds"}) {
        std::size_t at = 0;
        // "Failed after 2 ms: reason" becomes "Failed: reason". After an erase the search resumes
        // at the same place, where the following text has moved up.
        while ((at = text.find(" after ", at)) != std::string::npos) {
            std::size_t end = at + 7;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            // At least one digit must follow " after ", so ordinary wording with that word stays
            // as it is.
            if (end > at + 7 && text.compare(end, unit.size(), unit) == 0) {
                text.erase(at, end + unit.size() - at);
            } else {
                at += 7;
            }
        }
    }
    return text;
}

}  // namespace

std::size_t CurlHttpOptions::maxResponseBytesFor(const std::string& url) const {
    // The path must match an entry exactly: a limit for "/a" does not cover "/a/b".
    const auto it = maxResponseBytesByPath.find(pathOf(url));
    return it != maxResponseBytesByPath.end() ? it->second : maxResponseBytes;
}

// The options passed in serve as defaults, and a setting replaces one only when it is present and
// usable. The timeout is taken as it comes, since the constructor checks its range.
CurlHttpClient::Options CurlHttpClient::optionsFrom(const Settings& settings, std::string cacheFolder, Log* log,
                                                    Options options) {
    options.timeoutSeconds = settings.getDouble("http.timeoutSeconds", options.timeoutSeconds);
    if (const nlohmann::json* limit = settings.find("http.maxResponseBytes")) {
        if (auto bytes = byteLimit(*limit, "http.maxResponseBytes", log)) options.maxResponseBytes = *bytes;
    }
    if (const nlohmann::json* byPath = settings.find("http.maxResponseBytesByPath"); byPath && byPath->is_object()) {
        for (const auto& [path, limit] : byPath->items()) {
            if (auto bytes = byteLimit(limit, "http.maxResponseBytesByPath." + path, log))
                options.maxResponseBytesByPath[path] = *bytes;
        }
    }
    options.cacheFolder = std::move(cacheFolder);
    return options;
}

// A NaN timeout is replaced as well, because comparisons with NaN are false. When libcurl cannot
// start, multi_ stays null and the other methods test for that.
CurlHttpClient::CurlHttpClient(Log& log, Options options) : log_(log), options_(std::move(options)) {
    // 0 or less would take the timeout away, a huge number would wrap into a tiny one.
    if (!(options_.timeoutSeconds > 0 && options_.timeoutSeconds <= kLongestTimeoutSeconds)) {
        char given[32];
        // to_chars writes no terminating zero, so the text is built from the end pointer it
        // returns.
        const auto end = std::to_chars(given, given + sizeof given, options_.timeoutSeconds).ptr;
        log_.warning("HTTP: a timeout of " + std::string(given, end) + " seconds is out of range; " +
                     std::to_string(static_cast<int>(kDefaultTimeoutSeconds)) + " seconds are used");
        options_.timeoutSeconds = kDefaultTimeoutSeconds;
    }
    globalReady_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (globalReady_) multi_.reset(curl_multi_init());
    if (!multi_) log_.error("HTTP: libcurl could not be started; every request will fail");
    if (!options_.cacheFolder.empty()) {
        std::error_code ec;
        fs::create_directories(options_.cacheFolder, ec);
        // The folder itself is tested because create_directories also returns false when the
        // folder already exists. Clearing the name is what turns caching off everywhere else.
        if (!fs::is_directory(options_.cacheFolder, ec)) {
            log_.warning("HTTP: cannot use the cache folder " + options_.cacheFolder + "; downloads are not cached");
            options_.cacheFolder.clear();
        }
    }
}

CurlHttpClient::~CurlHttpClient() {
    // The order matters to libcurl: easy handles leave the multi handle before they are destroyed,
    // then the multi handle goes, then the global state. Callbacks still waiting are dropped
    // without being called.
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_.get(), transfer->easy.get());
    transfers_.clear();
    multi_.reset();
    if (globalReady_) curl_global_cleanup();
}

std::size_t CurlHttpClient::pending() const {
    // Counts requests in flight, answers waiting for poll(), and those of the current round not
    // yet handed out. A callback that is running no longer counts itself.
    return transfers_.size() + ready_.size() + (delivering_.size() - delivered_);
}

RequestId CurlHttpClient::get(const std::string& url, HttpCallback callback) {
    std::string cached;
    if (readCache(url, cached)) {
        const RequestId id = nextId_++;
        HttpResponse response;
        response.status = 200;
        response.body = std::move(cached);
        response.fromCache = true;
        // The answer waits for poll() like a downloaded one, so the caller has the id before its
        // callback runs. The status is 200 even if the stored answer had another 2xx code.
        ready_.push_back({id, std::move(response), std::move(callback)});
        return id;
    }
    return start(HttpRequest{"GET", url, {}, {}}, true, std::move(callback));
}

RequestId CurlHttpClient::postForm(const std::string& url, HttpFields fields, HttpCallback callback) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // After the first pair the body holds at least "=", so the separator is right even when
        // the first name is empty.
        if (!body.empty()) body += '&';
        body += escape(name);
        body += '=';
        body += escape(value);
    }
    return start(HttpRequest{"POST", url, {{"Content-Type", "application/x-www-form-urlencoded"}}, std::move(body)},
                 false, std::move(callback));
}

RequestId CurlHttpClient::send(HttpRequest request, HttpCallback callback) {
    return start(std::move(request), false, std::move(callback));
}

void CurlHttpClient::fail(RequestId id, const std::string& error, HttpCallback callback) {
    HttpResponse response;
    response.isError = true;
    response.error = error;
    ready_.push_back({id, std::move(response), std::move(callback)});
}

// The id is taken before anything can fail, so each failure below is reported through the callback
// under the id the caller receives.
RequestId CurlHttpClient::start(HttpRequest request, bool cacheable, HttpCallback callback) {
    const RequestId id = nextId_++;
    if (!multi_) {
        fail(id, "HTTP client unavailable", std::move(callback));
        return id;
    }
    // libcurl keeps raw pointers to this object and its error buffer, so it must stay at one
    // address. Moving the unique_ptr into the map later does not move the object.
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->url = std::move(request.url);
    transfer->cacheable = cacheable && !options_.cacheFolder.empty();
    transfer->requestBody = std::move(request.body);
    transfer->callback = std::move(callback);
    transfer->easy.reset(curl_easy_init());
    CURL* easy = transfer->easy.get();
    if (!easy) {
        fail(id, "HTTP client unavailable", std::move(transfer->callback));
        return id;
    }

    // 2.5 seconds become 2500 ms. A value under one millisecond would be cut to 0, which libcurl
    // does not take as a short timeout, hence the minimum of 1.
    const long timeoutMs = std::max(1L, static_cast<long>(options_.timeoutSeconds * 1000.0));
    transfer->maxBytes = options_.maxResponseBytesFor(transfer->url);
    curl_easy_setopt(easy, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, so their targets need the same restriction; a server cannot send the
    // client to another scheme.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Gloomhop");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // The limit twice: on the bytes as they arrive (the progress callback) and on the bytes once
    // decompressed (the write callback), so neither a huge stream nor a small gzip bomb fills memory.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));
    // Progress reporting is off by default, and the progress callback would then never run.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlHttpClient::progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // Lets poll() get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (!setMethodAndHeaders(*transfer, request)) {
        fail(id, "HTTP request not sent: bad method or header", std::move(transfer->callback));
        return id;
    }

    if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK) {
        fail(id, "HTTP client could not start the request", std::move(transfer->callback));
        return id;
    }
    // Stored only once libcurl has accepted the handle. On the earlier returns the local
    // unique_ptr frees the transfer, which was never attached.
    transfers_.emplace(id, std::move(transfer));
    return id;
}

bool CurlHttpClient::setMethodAndHeaders(Transfer& transfer, const HttpRequest& request) {
    const std::string& method = request.method;
    // Capital letters only, so a method cannot bring spaces or line breaks into the request line.
    if (method.empty() || !std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return false;
    // No "Expect: 100-continue" round trip before a body.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    // Ownership is taken before more lines are appended, so an early return below still frees the
    // list. The head does not change as the list grows.
    transfer.headers.reset(list);
    if (!list) return false;
    for (const auto& [name, value] : request.headers) {
        // A line break in a name or value would start another header line, and a colon would end
        // the name early.
        const bool plain = !name.empty() && name.find_first_of(":\r\n") == std::string::npos &&
                           value.find_first_of("\r\n") == std::string::npos;
        // Appending to a list gives back its head, or nullptr (the list unchanged) when out of memory.
        if (!plain || !curl_slist_append(list, (name + ": " + value).c_str())) return false;
    }
    CURL* easy = transfer.easy.get();
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers.get());
    const bool withBody = !transfer.requestBody.empty() || method == "POST" || method == "PUT";
    if (withBody) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes. libcurl does not copy the data given
        // as POSTFIELDS, so it must stay in the Transfer until the request ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.c_str());
    }
    if (method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    if (method != "GET" && method != "HEAD" && method != "POST")
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    return true;
}

std::size_t CurlHttpClient::collect(char* data, std::size_t size, std::size_t count, void* transfer) {
    Transfer& t = *static_cast<Transfer*>(transfer);
    const std::size_t n = size * count;
    // The stored body never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100
    // and 90 bytes stored, a chunk of 10 is taken and one of 11 stops the transfer.
    if (n > t.maxBytes - t.responseBody.size()) {
        t.tooLarge = true;
        return 0;  // anything but n stops the transfer
    }
    t.responseBody.append(data, n);
    return n;
}

int CurlHttpClient::progress(void* transfer, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t) {
    Transfer& t = *static_cast<Transfer*>(transfer);
    // The sign is checked before the cast, which would turn a negative count into a huge one.
    // Exactly maxBytes is still allowed.
    if (downloaded < 0 || static_cast<std::uint64_t>(downloaded) <= t.maxBytes) return 0;
    t.tooLarge = true;
    return 1;  // stops the transfer
}

// A request in flight is dropped and its callback never runs. A finished one only loses its
// callback: its entry stays, because poll() may be walking delivering_ by index at this moment. An
// unknown id changes nothing.
void CurlHttpClient::cancel(RequestId id) {
    const auto it = transfers_.find(id);
    if (it != transfers_.end()) {
        curl_multi_remove_handle(multi_.get(), it->second->easy.get());
        transfers_.erase(it);
        return;
    }
    for (std::vector<Ready>* list : {&ready_, &delivering_}) {
        for (Ready& ready : *list) {
            if (ready.id == id) ready.callback = nullptr;
        }
    }
}

void CurlHttpClient::finish(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    // Tested first, because a transfer stopped by either callback also ends with a libcurl error
    // that would hide the real reason. The other code covers a size the server announced
    // beforehand.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.isError = true;
        response.error = "The answer is larger than " + std::to_string(transfer.maxBytes) + " bytes";
        transfer.responseBody.clear();
        log_.warning("HTTP: the answer from " + transfer.url + " passed its limit of " +
                     std::to_string(transfer.maxBytes) + " bytes; the transfer was stopped");
    } else if (result != CURLE_OK) {
        response.isError = true;
        response.error = withoutTimes(transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result));
    } else if (status >= 400) {
        response.isError = true;
        response.error = "HTTP " + std::to_string(status);
    }
    // An answer with status 400 or above keeps its body, so the callback can read what the server
    // said.
    response.body = std::move(transfer.responseBody);
    if (!response.isError && transfer.cacheable && status >= 200 && status < 300)
        writeCache(transfer.url, response.body);

    // Copied because the transfer, and the id in it, is destroyed by the erase below.
    const RequestId id = transfer.id;
    ready_.push_back({id, std::move(response), std::move(transfer.callback)});
    curl_multi_remove_handle(multi_.get(), transfer.easy.get());
    transfers_.erase(id);  // `transfer` is gone from here on
}

// Only moves data, for about maxSeconds; callbacks wait for the next poll(). With 0 seconds it
// does one round and returns.
void CurlHttpClient::finishTransfers(double maxSeconds) {
    if (!multi_) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    int running = 0;
    curl_multi_perform(multi_.get(), &running);
    while (running > 0 && std::chrono::steady_clock::now() < deadline) {
        // Sleeps until there is activity or 50 ms have passed, so the loop does not spin and
        // overruns the deadline only slightly.
        curl_multi_poll(multi_.get(), nullptr, 0, 50, nullptr);
        curl_multi_perform(multi_.get(), &running);
    }
}

void CurlHttpClient::poll() {
    if (polling_) return;  // a callback that polls again waits for the next frame
    polling_ = true;
    if (multi_ && !transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi_.get(), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Copied out before finish(), because removing the handle there invalidates the
            // message.
            const CURLcode result = message->data.result;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
            if (transfer) finish(*transfer, result);
        }
    }
    // Callbacks may start, cancel or finish other requests; those started now are handed out next frame.
    delivering_ = std::move(ready_);
    // A moved-from vector has no guaranteed content, and callbacks are about to add to this one.
    ready_.clear();
    for (delivered_ = 0; delivered_ < delivering_.size();) {
        // Callback and response are taken out and the count raised before the call, so pending()
        // and cancel() used inside the callback see this entry as handed out.
        HttpCallback callback = std::move(delivering_[delivered_].callback);
        HttpResponse response = std::move(delivering_[delivered_].response);
        ++delivered_;
        if (callback) callback(response);
    }
    delivering_.clear();
    delivered_ = 0;
    polling_ = false;
}

// An empty result means that caching is off, and both cache methods stop on it. The hash is padded
// with zeros to the full 16 digits that isCacheName expects.
std::string CurlHttpClient::cacheFileFor(const std::string& url) const {
    if (options_.cacheFolder.empty()) return {};
    char name[kHashDigits + 1];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(fnv1a(url)));
    return (fs::path(options_.cacheFolder) / (std::string(name) + kCacheSuffix)).string();
}

// A cache file is the URL on its first line, then the body; the URL line guards against a hash clash.
bool CurlHttpClient::readCache(const std::string& url, std::string& body) const {
    const std::string file = cacheFileFor(url);
    if (file.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string firstLine;
    // getline also consumes the line break, so what remains is exactly the body. A file with
    // nothing after its first line is a hit with an empty body.
    if (!std::getline(in, firstLine) || firstLine != url) return false;
    std::stringstream rest;
    rest << in.rdbuf();
    body = rest.str();
    return true;
}

void CurlHttpClient::writeCache(const std::string& url, const std::string& body) {
    // Such a URL would spill past the first line and never match when read back.
    if (url.find('\n') != std::string::npos) return;
    const std::string file = cacheFileFor(url);
    if (file.empty()) return;
    // The body goes to a ".httpcache.part" file first and takes its final name by the rename, so a
    // half-written file is not found under the name readCache opens.
    const std::string part = file.substr(0, file.size() - std::string(kCacheSuffix).size()) + kPartSuffix;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << url << '\n' << body;
        if (!out) {
            log_.warning("HTTP: cannot write the cache file " + part);
            return;
        }
    }
    // The block above has closed the stream by now, which flushes it before the rename.
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) log_.warning("HTTP: cannot write the cache file " + file + " (" + ec.message() + ")");
}

void CurlHttpClient::clearCache() {
    if (options_.cacheFolder.empty()) return;
    std::error_code ec;
    // Paths are collected first because deleting files while listing a folder may or may not
    // affect what the listing returns. If the listing fails midway, those already found are still
    // removed.
    std::vector<fs::path> doomed;
    for (fs::directory_iterator it(options_.cacheFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // Does not follow symbolic links, so a link counts as no regular file and is left alone.
        const fs::file_status status = it->symlink_status(ec);
        if (ec) break;
        if (fs::is_regular_file(status) && isCacheName(it->path().filename().string())) doomed.push_back(it->path());
    }
    for (const fs::path& file : doomed) fs::remove(file, ec);
}

}  // namespace gloom

/*
 * Drives CurlHttpClient against a real HTTP server on the loopback address, which LocalServer runs
 * on a thread of its own. A test starts a request, then polls the client through fetch() or
 * pollUntil() until the callback has delivered an answer, since callbacks run inside poll(). What
 * the server saw, such as hits, form fields and bytes streamed, is read back to check what was
 * really sent. The tests cover errors, form encoding, timeouts, cancelling, the disk cache, size
 * limits and settings.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/services/CurlHttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/TempFolder.h"

namespace gloom {
namespace {

namespace fs = std::filesystem;

// Compresses in a single call: deflateBound() gives the largest size the output can need, so
// Z_FINISH completes in one go, and total_out then trims the string to the bytes written.
std::string gzipped(const std::string& text) {
    z_stream z{};
    // Window bits of 15 ask for a 32 KiB window. Without the added 16 the data would carry a zlib
    // header, which does not match the "gzip" encoding the route announces.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // 16: gzip framing
    std::string out(deflateBound(&z, text.size()), '\0');
    // zlib's input pointer is not const by default, but deflate does not write through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A cpp-httplib server on 127.0.0.1 at a free port, with the routes the tests use.
class LocalServer {
public:
    // Routes are registered before the listening thread starts, so no request can meet a
    // half-built table.
    LocalServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        // The count in the body lets a test tell a fresh answer from one that was stored earlier.
        server_.Get("/count", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content("hit " + std::to_string(++hits_), "text/plain");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("sorry", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Holds the answer back for up to 5 seconds, or until the destructor sets release_.
            // The wait gives up the mutex meanwhile, so other handlers and the getters can still
            // take it.
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads while the test reads from its own, so the
            // received values are guarded by mutex_.
            std::lock_guard lock(mutex_);
            received_ = req.params;
            receivedBody_ = req.body;
            // The target is kept as it came over the wire, still escaped, whereas the parameters
            // are already decoded.
            receivedTarget_ = req.target;
            res.set_content("ok", "text/plain");
        });
        // A host that would stream 256 MiB, 64 KiB at a time, until the client hangs up.
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [this](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                // Returning false ends the stream, either at the full 256 MiB, which is 4096
                // chunks, or as soon as a write fails because the client has gone.
                if (streamed_ >= kEndlessBytes || !sink.write(chunk.data(), chunk.size())) return false;
                streamed_ += chunk.size();
                return true;
            });
        });
        // A small gzip answer that inflates to 64 MiB of zeros.
        server_.Get("/bomb", [](const httplib::Request&, httplib::Response& res) {
            // Static, so the 64 MiB are compressed once, on the first request.
            static const std::string bomb = gzipped(std::string(64 * 1024 * 1024, '\0'));
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb, "application/json");
        });
        // Binding happens here and not on the thread, so port_ is known before anyone calls url().
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits until the server is accepting, for at most 500 * 2 ms = 1 second.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LocalServer() {
        {
            // release_ changes under the mutex so that a handler about to wait cannot miss the
            // wake-up. Releasing comes before stop() and join(), or shutting down could last as
            // long as a held /slow request.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int hits() const { return hits_; }
    std::size_t streamed() const { return streamed_; }
    static constexpr std::size_t kEndlessBytes = 256u * 1024 * 1024;
    // Returns a copy made under the lock, so the caller can use it while handlers go on writing.
    httplib::Params received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::string receivedBody() {
        std::lock_guard lock(mutex_);
        return receivedBody_;
    }
    std::string receivedTarget() {
        std::lock_guard lock(mutex_);
        return receivedTarget_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    // The two counters are atomic because handlers raise them while the test reads them without
    // taking mutex_.
    std::atomic<int> hits_{0};
    std::atomic<std::size_t> streamed_{0};
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    httplib::Params received_;
    std::string receivedBody_;
    std::string receivedTarget_;
};

// Polls as a frame loop would until `done` holds or `seconds` have passed.
template <class Done>
bool pollUntil(HttpClient& client, Done done, double seconds = 5.0) {
    // A steady clock keeps the deadline right even if the system time is changed during the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline and before polling, so one that already holds
    // returns true without a poll.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// GoogleTest builds a new fixture for each test, so hits, received fields and log lines start from
// nothing. Clients are locals of the test bodies and are therefore destroyed before the server and
// the log they use.
class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClient::Options options(double timeout = 5.0, std::string cache = "") {
        return CurlHttpClient::Options{timeout, std::move(cache)};
    }
    // Starts a GET and polls until it is answered.
    std::optional<HttpResponse> fetch(CurlHttpClient& client, const std::string& url) {
        std::optional<HttpResponse> answer;
        client.get(url, [&](const HttpResponse& r) { answer = r; });
        if (!pollUntil(client, [&] { return answer.has_value(); })) return std::nullopt;
        return answer;
    }

    LocalServer server;
    Log log;
};

TEST_F(CurlHttpClientTest, AnswersCarryStatusBodyAndErrorText) {
    CurlHttpClient client(log, options());
    struct Case {
        std::string path;
        bool isError;
        long status;
        std::string error;
        std::string body;
    };
    const std::vector<Case> cases = {{"/hello", false, 200, "", "hello world"},
                                     {"/missing", true, 404, "HTTP 404", ""},
                                     {"/broken", true, 500, "HTTP 500", "sorry"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto answer = fetch(client, server.url(c.path));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->isError, c.isError);
        EXPECT_EQ(answer->status, c.status);
        EXPECT_EQ(answer->error, c.error);
        // The 404 case leaves its body empty to say that the text is not compared.
        if (!c.body.empty()) {
            EXPECT_EQ(answer->body, c.body);
        }
        EXPECT_FALSE(answer->fromCache);
    }
    // An answered request no longer counts as pending, whether it succeeded or failed.
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(CurlHttpClientTest, NoServerGivesANetworkErrorWithText) {
    CurlHttpClient client(log, options());
    // A port that was free a moment ago and has nothing listening on it.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is 0, so the system picks a free one; getsockname() then tells
    // which, and closing the socket leaves nobody listening there.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(sock);
    const std::string deadUrl = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/kwj/quests.json";
    const auto answer = fetch(client, deadUrl);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->isError);
    // Status 0 means that no HTTP answer came at all, as opposed to an error status sent by a
    // server.
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
    // The same failure reads the same however long it took (reports of the same run stay identical).
    EXPECT_EQ(answer->error.find(" ms"), std::string::npos) << answer->error;
    EXPECT_EQ(answer->error.find("milliseconds"), std::string::npos) << answer->error;
}

TEST_F(CurlHttpClientTest, FormFieldsArriveExactlyAfterDecoding) {
    CurlHttpClient client(log, options());
    // The values hold the characters that have a meaning in a form body (&, =, +, %, #), a line
    // break, multi-byte UTF-8, an empty value and a name that needs escaping itself.
    const HttpFields fields = {{"action", "review"},
                               {"s", "0"},
                               {"i", "a&b=c d #1 + 100%\nnew line \xc3\xa9\xf0\x9f\x98\x80"},
                               {"empty", ""},
                               {"odd name&=", "x"}};
    std::optional<HttpResponse> answer;
    client.postForm(server.url("/form"), fields, [&](const HttpResponse& r) { answer = r; });
    ASSERT_TRUE(pollUntil(client, [&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->isError) << answer->error;
    EXPECT_EQ(answer->body, "ok");
    // httplib::Params is a multimap ordered by name, so the order in which the fields were sent
    // does not matter here.
    const httplib::Params expected(fields.begin(), fields.end());
    EXPECT_EQ(server.received(), expected);
    EXPECT_EQ(server.receivedBody().find(' '), std::string::npos);  // nothing raw in the body
}

TEST_F(CurlHttpClientTest, QueryParametersOnAnEmptyFormPost) {
    // The rating upload: the values travel in the query, the form is empty.
    CurlHttpClient client(log, options());
    const std::string comment = "great & fun = yes #1\n";
    const std::string url =
        HttpClient::withQuery(server.url("/form"), {{"action", "review"}, {"s", "5"}, {"i", comment}});
    std::optional<HttpResponse> answer;
    client.postForm(url, {}, [&](const HttpResponse& r) { answer = r; });
    ASSERT_TRUE(pollUntil(client, [&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->isError) << answer->error;
    const httplib::Params expected = {{"action", "review"}, {"s", "5"}, {"i", comment}};
    EXPECT_EQ(server.received(), expected);
    EXPECT_EQ(server.receivedBody(), "");
    // The raw target shows the escaping itself: a space becomes %20 and not a plus sign, and the
    // line break becomes %0A.
    EXPECT_EQ(server.receivedTarget(), "/form?action=review&s=5&i=great%20%26%20fun%20%3D%20yes%20%231%0A");
}

TEST_F(CurlHttpClientTest, SlowServerTimesOutWithoutBlockingAPoll) {
    CurlHttpClient client(log, options(0.3));
    std::optional<HttpResponse> answer;
    const auto start = std::chrono::steady_clock::now();
    client.get(server.url("/slow"), [&](const HttpResponse& r) { answer = r; });
    double longestPoll = 0;
    // The condition polls the client itself so that it can time that call and keep the longest
    // one.
    ASSERT_TRUE(pollUntil(client, [&] {
        const auto before = std::chrono::steady_clock::now();
        client.poll();
        longestPoll =
            std::max(longestPoll, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        return answer.has_value();
    }));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(answer->isError);
    EXPECT_EQ(answer->status, 0);
    EXPECT_NE(answer->error.find("timed out"), std::string::npos) << answer->error;
    EXPECT_EQ(answer->error.find("milliseconds"), std::string::npos) << answer->error;
    // The lower bound leaves a little slack under the 0.3 second timeout. The upper one is below
    // the 5 seconds that /slow may hold its answer, so the client must have given up by itself.
    EXPECT_GE(elapsed, 0.25);
    EXPECT_LT(elapsed, 3.0);
    // The bound is below the timeout, so a poll that sat waiting for the whole 0.3 seconds would
    // fail.
    EXPECT_LT(longestPoll, 0.25);  // a poll never waits for the server
}

TEST_F(CurlHttpClientTest, CallbacksRunOnlyInsidePollOnTheCallingThread) {
    CurlHttpClient client(log, options());
    // True just while poll() is on the stack, which lets the callback prove where it was called
    // from.
    bool insidePoll = false;
    int calls = 0;
    std::thread::id where;
    client.get(server.url("/hello"), [&](const HttpResponse&) {
        ++calls;
        where = std::this_thread::get_id();
        EXPECT_TRUE(insidePoll);
    });
    EXPECT_EQ(client.pending(), 1u);
    // Gives a local answer time to arrive; the callback must still wait, because nobody has
    // polled.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(calls, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // This loop is written out instead of using pollUntil() because the flag has to be set and
    // cleared around each poll.
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        insidePoll = true;
        client.poll();
        insidePoll = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(CurlHttpClientTest, CancelledRequestNeverCallsBack) {
    CurlHttpClient client(log, options());
    int calls = 0;
    const RequestId id = client.get(server.url("/hello"), [&](const HttpResponse&) { ++calls; });
    client.cancel(id);
    client.cancel(id + 100);  // unknown: ignored
    // The request stops counting as pending at once, without a poll in between.
    EXPECT_EQ(client.pending(), 0u);
    // Repeated polls give a cancelled request the chance to report back, which it must not take.
    for (int i = 0; i < 50; ++i) client.poll();
    EXPECT_EQ(calls, 0);
}

TEST_F(CurlHttpClientTest, CachedGetIsAnsweredFromTheCacheUntilCleared) {
    test::TempFolder folder;
    const std::string cache = folder.file("cache");
    CurlHttpClient client(log, options(5.0, cache));
    const std::string url = server.url("/count");

    auto first = fetch(client, url);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, "hit 1");
    EXPECT_TRUE(fs::exists(client.cacheFileFor(url)));

    auto second = fetch(client, url);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->fromCache);
    EXPECT_EQ(second->body, "hit 1");
    // The server was not asked a second time, so the stored body still says "hit 1".
    EXPECT_EQ(server.hits(), 1);

    // Error answers are not kept.
    fetch(client, server.url("/missing"));
    EXPECT_FALSE(fs::exists(client.cacheFileFor(server.url("/missing"))));

    // Clearing removes only the cache's own files, and follows no link out of the folder.
    const std::string outside = folder.file("outside.txt");
    std::ofstream(outside) << "keep me";
    std::ofstream(cache + "/notes.txt") << "keep me too";
    fs::create_directory(cache + "/sub");
    // The link is named like a cache file but points outside the folder, so judging by name alone
    // or following links would be caught here.
    fs::create_symlink(outside, cache + "/00000000000000aa.httpcache");
    client.clearCache();
    EXPECT_FALSE(fs::exists(client.cacheFileFor(url)));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(cache + "/notes.txt"));
    EXPECT_TRUE(fs::is_directory(cache + "/sub"));
    // The link itself stays as well as the file it points to.
    EXPECT_TRUE(fs::is_symlink(cache + "/00000000000000aa.httpcache"));

    auto third = fetch(client, url);
    ASSERT_TRUE(third);
    // With its file gone the URL is fetched again, and the server's counter moves on to 2.
    EXPECT_FALSE(third->fromCache);
    EXPECT_EQ(third->body, "hit 2");
}

TEST_F(CurlHttpClientTest, RequestStartedInsideACallbackIsAnsweredInALaterPoll) {
    test::TempFolder folder;
    CurlHttpClient client(log, options(5.0, folder.file("cache")));
    const std::string url = server.url("/hello");
    ASSERT_TRUE(fetch(client, url));  // now cached: the next GET is ready at once
    int inner = 0;
    bool outerDone = false;
    client.get(url, [&](const HttpResponse&) {
        // The inner answer is cached and thus ready at once, yet it has to wait for the next poll.
        // Otherwise a callback that keeps asking for a cached URL could hold one poll() for ever.
        client.get(url, [&](const HttpResponse&) { ++inner; });
        outerDone = true;
    });
    // Even a cached answer is not delivered from inside get(); it takes a poll.
    EXPECT_EQ(inner, 0);
    client.poll();
    EXPECT_TRUE(outerDone);
    EXPECT_EQ(inner, 0);
    client.poll();
    EXPECT_EQ(inner, 1);
}

TEST_F(CurlHttpClientTest, TimeoutComesFromTheSettings) {
    Settings settings;
    // Without a setting the timeout is 10 seconds.
    EXPECT_EQ(CurlHttpClient::optionsFrom(settings, "").timeoutSeconds, 10.0);
    settings.set("http.timeoutSeconds", "2.5");
    const auto options = CurlHttpClient::optionsFrom(settings, "/tmp/x");
    EXPECT_EQ(options.timeoutSeconds, 2.5);
    EXPECT_EQ(options.cacheFolder, "/tmp/x");
}

int warningsWith(const Log& log, const std::string& part) {
    int n = 0;
    // The comparison yields 0 or 1, so each warning that contains the part adds one to n.
    for (const LogLine& l : log.lines()) n += l.level == LogLevel::Warning && l.text.find(part) != std::string::npos;
    return n;
}

// A host streaming without end, or a small gzip answer that inflates to 64 MiB, is stopped at the
// request's limit: the request fails with the reason, the log says so, and memory never holds more.
TEST_F(CurlHttpClientTest, AnswersPastTheirLimitAreStoppedAsSentAndOnceDecompressed) {
    auto o = options();
    // 1 MiB lies far below both answers: 256 MiB as sent for /endless and 64 MiB once inflated for
    // /bomb.
    o.maxResponseBytes = 1024 * 1024;
    CurlHttpClient client(log, o);
    for (const char* path : {"/endless", "/bomb"}) {
        SCOPED_TRACE(path);
        const auto answer = fetch(client, server.url(path));
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->isError);
        EXPECT_EQ(answer->error, "The answer is larger than 1048576 bytes");
        EXPECT_TRUE(answer->body.empty());
        // Both paths share one log, so the path in the message keeps their counts apart.
        EXPECT_EQ(warningsWith(log, std::string(path) + " passed its limit of 1048576 bytes"), 1);
    }
    // An eighth is 32 MiB. The server counts what it has written, which can run past the client's
    // 1 MiB because data waits in socket buffers.
    EXPECT_LT(server.streamed(), LocalServer::kEndlessBytes / 8);  // stopped, not read to the end
    // Answers inside the limit still arrive whole.
    const auto small = fetch(client, server.url("/hello"));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->body, "hello world");
}

TEST_F(CurlHttpClientTest, APathWithItsOwnLimitIsHeldToIt) {
    Settings settings;
    // One usable limit and two unusable ones, a negative number and a string; each unusable entry
    // is expected to cost one warning.
    settings.set("http.maxResponseBytesByPath", R"({"/hello": 5, "/bad": -3, "/worse": "big"})");
    const auto o = CurlHttpClient::optionsFrom(settings, "", &log);
    // The query is not part of the path, so "/hello?x=1" gets the limit set for "/hello".
    EXPECT_EQ(o.maxResponseBytesFor(server.url("/hello?x=1")), 5u);
    EXPECT_EQ(o.maxResponseBytesFor(server.url("/count")), CurlHttpClient::kDefaultMaxResponseBytes);
    EXPECT_EQ(warningsWith(log, "needs a positive whole number of bytes"), 2);
    CurlHttpClient client(log, o);
    // "hello world" is 11 bytes and the limit for this path is 5, while /count falls under the
    // default limit and passes.
    const auto refused = fetch(client, server.url("/hello"));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isError);
    const auto other = fetch(client, server.url("/count"));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->isError);
}

// 1e308 seconds used to become a 1 ms timeout, and 0 or less no timeout at all.
TEST_F(CurlHttpClientTest, ATimeoutOutOfRangeFallsBackToTheDefaultWithAWarning) {
    // Each pair is the text of the setting and the number as the warning prints it. 601 is just
    // past 600, which is accepted below.
    const std::pair<const char*, const char*> cases[] = {{"1e308", "1e+308"}, {"0", "0"}, {"-5", "-5"}, {"601", "601"}};
    for (const auto& [bad, shown] : cases) {
        Settings settings;
        settings.set("http.timeoutSeconds", bad);
        Log own;
        // Reading the settings and building the client both log to own, and together they must
        // warn exactly once.
        CurlHttpClient client(own, CurlHttpClient::optionsFrom(settings, "", &own));
        EXPECT_EQ(client.options().timeoutSeconds, CurlHttpClient::kDefaultTimeoutSeconds) << bad;
        EXPECT_EQ(warningsWith(own, std::string("a timeout of ") + shown + " seconds is out of range"), 1) << bad;
    }
    Log own;
    // This value goes straight to the constructor, so the range is checked there too and not just
    // in optionsFrom(). NaN compares false with everything, so a check must not take a failed
    // comparison to mean that the value is in range.
    CurlHttpClient nan(own, options(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(nan.options().timeoutSeconds, CurlHttpClient::kDefaultTimeoutSeconds);
    CurlHttpClient fine(own, options(600));
    EXPECT_EQ(fine.options().timeoutSeconds, 600);
}

TEST(HttpClientTest, EscapeLeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(HttpClient::escape("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(HttpClient::escape("a b&c=d+e/f?g#h%"), "a%20b%26c%3Dd%2Be%2Ff%3Fg%23h%25");
    // Escaping works byte by byte, so one accented letter of two UTF-8 bytes becomes two escapes.
    EXPECT_EQ(HttpClient::escape("\xc3\xa9"), "%C3%A9");
    EXPECT_EQ(HttpClient::escape(""), "");
    EXPECT_EQ(HttpClient::withQuery("http://h/p", {}), "http://h/p");
    // A URL that already has a query is extended with "&" instead of a second "?", and an empty
    // value keeps its "=".
    EXPECT_EQ(HttpClient::withQuery("http://h/p?x=1", {{"i", ""}}), "http://h/p?x=1&i=");
}

}  // namespace
}  // namespace gloom

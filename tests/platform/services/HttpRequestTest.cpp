// Requests of any method with headers and a body, as the online game services send them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/services/CurlHttpClient.h"
#include "platform/services/Log.h"
#include "platform/services/TempFolder.h"

namespace gloom {
namespace {

// Answers every request to /echo with what it received, and counts the GETs of /count.
class EchoServer {
public:
    // The routes are registered before the listening thread starts, and the constructor returns
    // once the server reports that it is running, so a test can send its first request straight
    // away.
    EchoServer() {
        // get_header_value gives an empty string for a header that did not arrive, so a lost
        // header shows up as a failed comparison in the test and not as an error in this handler.
        const auto echo = [](const httplib::Request& req, httplib::Response& res) {
            const nlohmann::json received = {{"method", req.method},
                                             {"authorization", req.get_header_value("Authorization")},
                                             {"contentType", req.get_header_value("Content-Type")},
                                             {"body", req.body}};
            res.set_content(received.dump(), "application/json");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        server_.Delete("/echo", echo);
        server_.Get("/count", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::to_string(++hits_), "text/plain");
        });
        server_.Post("/refuse", [](const httplib::Request&, httplib::Response& res) {
            res.status = 401;
            res.set_content(R"({"error": "unknown token"})", "application/json");
        });
        // The system picks a free port, so runs side by side do not collide. Binding happens here
        // and not in the thread, so port_ is already set when url() is first called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits at most 500 steps of 2 ms, about one second, so a server that fails to start
        // cannot hang the test run.
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~EchoServer() {
        // stop() makes listen_after_bind return; without it the join below would wait forever. The
        // join is needed because destroying a std::thread that is still joinable ends the program.
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int hits() const { return hits_; }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    // Atomic because the handler increments it on a server thread while the test reads it from its
    // own.
    std::atomic<int> hits_{0};
};

class HttpRequestTest : public ::testing::Test {
protected:
    // Sends the request and polls as frames would until it is answered.
    std::optional<HttpResponse> send(CurlHttpClient& client, HttpRequest request) {
        std::optional<HttpResponse> answer;
        client.send(std::move(request), [&](const HttpResponse& r) { answer = r; });
        // A steady clock keeps the five seconds independent of changes to the system time. When
        // they pass without an answer the result is empty, which the tests tell apart from an
        // answer that reports an error.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return answer;
    }
    // Parses only a successful answer, whose body is the JSON dumped by the echo handler. A
    // timeout or an error gives a null value.
    nlohmann::json echoed(CurlHttpClient& client, HttpRequest request) {
        const auto answer = send(client, std::move(request));
        if (!answer || answer->isError) return {};
        return nlohmann::json::parse(answer->body);
    }

    Log log_;
    EchoServer server_;
};

TEST_F(HttpRequestTest, MethodHeadersAndJsonBodyArriveAsGiven) {
    CurlHttpClient client(log_, {5, ""});
    // DELETE and GET carry an empty body, yet the loop expects the JSON content type for them too,
    // so the header must not depend on there being a body.
    const struct {
        std::string method, body;
    } cases[] = {{"POST", R"({"board": "up", "score": 350})"}, {"PUT", R"({"name": "Ann"})"}, {"DELETE", ""}, {"GET", ""}};
    for (const auto& c : cases) {
        const nlohmann::json got =
            echoed(client, HttpRequest::json(c.method, server_.url("/echo"), c.body, {{"Authorization", "Bearer abc123"}}));
        EXPECT_EQ(got["method"], c.method);
        EXPECT_EQ(got["authorization"], "Bearer abc123") << c.method;
        EXPECT_EQ(got["contentType"], "application/json") << c.method;
        EXPECT_EQ(got["body"], c.body) << c.method;
    }
}

TEST_F(HttpRequestTest, AnErrorStatusKeepsItsBody) {
    CurlHttpClient client(log_, {5, ""});
    const auto answer = send(client, HttpRequest::json("POST", server_.url("/refuse"), "{}"));
    ASSERT_TRUE(answer);
    // A 401 counts as an error, but status and body must still come through, so that the caller
    // can read why the server refused.
    EXPECT_TRUE(answer->isError);
    EXPECT_EQ(answer->status, 401);
    EXPECT_EQ(answer->body, R"({"error": "unknown token"})");
}

TEST_F(HttpRequestTest, ARequestThatCannotBeSentAsGivenFailsWithoutReachingTheServer) {
    CurlHttpClient client(log_, {5, ""});
    // In order: a line break inside a header value, a colon in a header name, an empty header
    // name, a lower-case method, a method with a request line and line break packed into it, and
    // an empty method.
    const HttpRequest cases[] = {
        {"GET", server_.url("/count"), {{"X-Injected", "a\r\nHost: elsewhere"}}, ""},
        {"GET", server_.url("/count"), {{"Bad:Name", "x"}}, ""},
        {"GET", server_.url("/count"), {{"", "x"}}, ""},
        {"get", server_.url("/count"), {}, ""},
        {"GET /x HTTP/1.1\r\n", server_.url("/count"), {}, ""},
        {"", server_.url("/count"), {}, ""},
    };
    for (const HttpRequest& request : cases) {
        const auto answer = send(client, request);
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->isError);
        // Status 0 means that no HTTP reply was received. The callback must still run, or the
        // assertion above would fail after the timeout.
        EXPECT_EQ(answer->status, 0);
    }
    EXPECT_EQ(server_.hits(), 0);
}

TEST_F(HttpRequestTest, SentGetsAreNeverAnsweredFromTheCache) {
    test::TempFolder cache;
    CurlHttpClient client(log_, {5, cache.path()});
    // The handler's count grows with each GET, so a reply taken from the cache would repeat "1" in
    // the second round. Client and cache folder stay the same for both rounds to give the cache
    // its chance.
    for (const char* expected : {"1", "2"}) {
        const auto answer = send(client, HttpRequest{"GET", server_.url("/count"), {}, ""});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, expected);
        EXPECT_FALSE(answer->fromCache);
    }
}

}  // namespace
}  // namespace gloom

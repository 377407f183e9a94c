#include "server/GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "server/Replies.h"

namespace gloom::server {

namespace {

constexpr int kBacklog = 1024;             // connections waiting to be accepted
constexpr std::size_t kRequestsPerConnection = 100000;

}  // namespace

// cpp-httplib's server with a longer queue of waiting connections than the library's own five, so that
// a burst of players connecting at once is not turned away.
class GameServer::Listener : public httplib::Server {
public:
    void widenBacklog(int backlog) { ::listen(svr_sock_.load(), backlog); }
};

namespace {

std::unique_ptr<VerificationQueue> verificationFor(Store& store, const ServerSettings& settings, ServerLog& log,
                                                   const RunChecker* checker) {
    if (settings.scores != ScoreTrust::Verified) return nullptr;
    if (!checker) throw std::invalid_argument("a server that verifies scores needs a checker of replays");
    auto queue = std::make_unique<VerificationQueue>(
        store, *checker, log,
        VerificationQueue::Options{settings.verify.queue, settings.verify.perPlayer, settings.verify.workers});
    if (const std::size_t resumed = queue->resume(); resumed > 0)
        log.line(std::to_string(resumed) + " score reports wait for their replays to be played");
    return queue;
}

}  // namespace

GameServer::GameServer(Store& store, QuestFeed feed, ServerSettings settings, ServerLog& log, const RunChecker* checker)
    : store_(store),
      feed_(std::move(feed)),
      settings_(std::move(settings)),
      log_(log),
      addressLimit_(settings_.addressRate),
      playerLimit_(settings_.playerRate),
      verification_(verificationFor(store_, settings_, log_, checker)),
      api_(store_, settings_, addressLimit_, playerLimit_, log_, checker, verification_.get()),
      site_(store_, feed_, settings_, addressLimit_),
      http_(std::make_unique<Listener>()) {
    configure();
}

GameServer::~GameServer() {
    http_.reset();  // no request is answered while the queue stops
    verification_.reset();
}

void GameServer::configure() {
    Listener& http = *http_;
    const int threads = settings_.threads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // A score report may carry its replay; every other body is held to the body limit before it is read.
    http.set_payload_max_length(std::max(settings_.maxBody, settings_.maxScoreBody()));
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::size_t limit = ApiRoutes::bodyLimit(req, settings_);
        if (!req.has_header("Content-Length") || req.get_header_value<std::uint64_t>("Content-Length") <= limit)
            return httplib::Server::HandlerResponse::Unhandled;
        // The body is never read: the connection cannot carry another request after it.
        res.set_header("Connection", "close");
        replyError(res, 413, "the body is too large");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_keep_alive_timeout(settings_.keepAliveSeconds);
    http.set_keep_alive_max_count(kRequestsPerConnection);
    http.set_tcp_nodelay(true);  // answers are small: send them at once
    // The library's default also sets SO_REUSEPORT, which would let a second server share the port
    // unnoticed; a port in use must fail to bind instead.
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const httplib::Server::HandlerWithResponse errorBody = [](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const char* message = res.status == 404   ? "not found"
                              : res.status == 413 ? "the body is too large"
                                                  : "bad request";
        replyError(res, res.status, message);
        return httplib::Server::HandlerResponse::Handled;
    };
    http.set_error_handler(errorBody);
    http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const StoreError& e) {
            log_.line("store failure on " + req.method + " " + req.path + ": " + e.what());
            replyError(res, 503, "the store is not available; try again later");
        } catch (const std::exception& e) {
            log_.line("failure on " + req.method + " " + req.path + ": " + e.what());
            replyError(res, 500, "internal error");
        } catch (...) {
            replyError(res, 500, "internal error");
        }
    });
    if (settings_.accessLog) {
        http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            log_.access(req.remote_addr + " " + req.method + " " + req.path + " " + std::to_string(res.status));
        });
    }
    api_.install(http);
    site_.install(http);
}

int GameServer::bind() {
    int port = settings_.port;
    if (port == 0) {
        port = http_->bind_to_any_port(settings_.host);
    } else if (!http_->bind_to_port(settings_.host, port)) {
        port = -1;
    }
    if (port < 0)
        throw std::runtime_error("cannot listen on " + settings_.host + ":" + std::to_string(settings_.port) +
                                 " (in use, or not an address of this machine)");
    http_->widenBacklog(kBacklog);
    return port;
}

bool GameServer::serve() {
    {
        std::lock_guard lock(stopMutex_);
        if (stopping_) return true;
        serving_ = true;
    }
    const bool served = http_->listen_after_bind();
    served_ = true;
    return served;
}

void GameServer::stop() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
        if (!serving_) return;  // serve() will not begin
    }
    // The library ignores a stop that comes before its loop runs: wait for the loop (or its end).
    while (!http_->is_running() && !served_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

}  // namespace gloom::server

#pragma once
// gloomhop-server's HTTP side on cpp-httplib: the API and site routes over one store, the limits of the
// settings (body size, connections, rates), JSON answers for every error, and the access log. bind()
// takes the port, serve() answers requests until stop() is called from another thread. When scores are
// verified, the server's VerificationQueue plays the replays with the checker it is given, beginning
// with the reports the store still holds as pending.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "server/ApiRoutes.h"
#include "server/QuestFeed.h"
#include "server/RateLimiter.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/SiteRoutes.h"
#include "server/VerificationQueue.h"
#include "server/store/Store.h"

namespace gloom::server {

class GameServer {
public:
    // `checker` plays the replays when the settings' scores are verified (it must be given then).
    GameServer(Store& store, QuestFeed feed, ServerSettings settings, ServerLog& log, const RunChecker* checker = nullptr);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the settings' host and port (port 0: a free one) and answers the port taken; throws
    // std::runtime_error when the address cannot be had.
    int bind();
    // Answers requests until stop(); returns false if it could not serve at all.
    bool serve();
    // Ends serve() from another thread, also when it comes before serve() has begun to answer.
    void stop();

private:
    class Listener;

    void configure();

    Store& store_;
    QuestFeed feed_;
    ServerSettings settings_;
    ServerLog& log_;
    RateLimiter addressLimit_;
    RateLimiter playerLimit_;
    std::unique_ptr<VerificationQueue> verification_;  // stopped after the listener
    ApiRoutes api_;
    SiteRoutes site_;
    std::unique_ptr<Listener> http_;
    std::mutex stopMutex_;
    bool stopping_ = false;
    bool serving_ = false;
    std::atomic<bool> served_{false};
};

}  // namespace gloom::server

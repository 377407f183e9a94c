#pragma once
// A GameServer in the test's own process on 127.0.0.1 at a free port, over a fresh store of either kind,
// with a cpp-httplib client and the few calls every route test makes (new player, score report, JSON
// answer). The tests of the routes take reported scores as they come (trusted), unless they give
// settings of their own and the checker of replays.

#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/GameServer.h"
#include "server/store/FreshStore.h"

namespace gloom::test {

inline std::string assetsFolder() {
    const char* env = std::getenv("GLOOMHOP_ASSETS");
    return env && *env ? env : GLOOMHOP_ASSETS_FALLBACK;
}

inline server::ServerSettings testSettings() {
    server::ServerSettings settings;
    settings.port = 0;
    settings.threads = 8;
    settings.quests = assetsFolder() + "/Quests.json";
    settings.scores = server::ScoreTrust::Trusted;
    return settings;
}

class ServerUnderTest {
public:
    ServerUnderTest(StoreKind kind, server::ServerSettings settings = testSettings(),
                    const server::RunChecker* checker = nullptr)
        : store_(kind), logFile_(std::tmpfile()), log_(logFile_, logFile_), settings_(settings), checker_(checker) {
        if (store_) start();
    }
    ~ServerUnderTest() { stop(); }

    // Stops the server and starts it again on the same data, as a restart of the program would, doing
    // `meanwhile` while it is stopped.
    void restart(const std::function<void()>& meanwhile = {}) {
        stop();
        store_.reopen();
        if (meanwhile) meanwhile();
        start();
    }
    // What the server has written to its log so far (each line is flushed as it is written; reading at
    // an offset leaves the file's own position to the writer).
    std::string logText() const {
        std::string text;
        char buffer[4096];
        ssize_t got;
        while ((got = pread(fileno(logFile_), buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    void start() {
        server_ = std::make_unique<server::GameServer>(*store_, server::QuestFeed::load(settings_.quests), settings_, log_,
                                                       checker_);
        port_ = server_->bind();
        thread_ = std::thread([this] { server_->serve(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_keep_alive(true);
        client_->set_tcp_nodelay(true);
        for (int i = 0; i < 500 && !client_->Get("/healthz"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void stop() {
        client_.reset();
        if (server_) server_->stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }

public:

    explicit operator bool() const { return server_ != nullptr; }
    server::Store& store() { return *store_; }
    httplib::Client& http() { return *client_; }
    int port() const { return port_; }
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    static httplib::Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

    // A new player's token (empty if the server said no).
    std::string newPlayer(const std::string& name) {
        const auto res = client_->Post("/api/v1/players", nlohmann::json{{"name", name}}.dump(), "application/json");
        if (!res || res->status != 201) return {};
        return nlohmann::json::parse(res->body).value("token", "");
    }
    httplib::Result reportScore(const std::string& token, std::int64_t score, const std::string& board = "leaderboard_up") {
        return client_->Post("/api/v1/scores", bearer(token), nlohmann::json{{"board", board}, {"score", score}}.dump(),
                             "application/json");
    }
    // The top rows as "rank name score" lines.
    std::vector<std::string> topLines(int count = 10) {
        std::vector<std::string> lines;
        const auto res = client_->Get("/api/v1/leaderboards/leaderboard_up?top=" + std::to_string(count));
        if (!res || res->status != 200) return {"no answer"};
        const nlohmann::json answer = nlohmann::json::parse(res->body);
        for (const auto& row : answer["rows"])
            lines.push_back(std::to_string(row["rank"].get<int>()) + " " + row["name"].get<std::string>() + " " +
                            std::to_string(row["score"].get<long long>()));
        return lines;
    }

private:
    struct CloseFile {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    FreshStore store_;
    std::FILE* logFile_;
    std::unique_ptr<std::FILE, CloseFile> logOwner_{logFile_};
    server::ServerLog log_;
    server::ServerSettings settings_;
    const server::RunChecker* checker_;
    std::unique_ptr<server::GameServer> server_;
    int port_ = 0;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

inline nlohmann::json body(const httplib::Result& res) {
    return res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
}

}  // namespace gloom::test

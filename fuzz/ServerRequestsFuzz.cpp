// Fuzz target: the server's request bodies and queries, through the real routes of a gloomhop-server
// on 127.0.0.1 over a fresh SQLite store. The input's first byte picks the route, the second whether the
// request carries a real player's token, a made-up one or none; the rest is the body (or the query).
// Whatever arrives, the server answers with one of the answers it promises (never a 5xx), in JSON for
// the API, and keeps serving; what it stores stays within its rules (names of well-formed UTF-8 of 1 to
// 16 characters, scores from 0 to the maximum).

#include <httplib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/GameServer.h"
#include "server/InputRules.h"
#include "server/store/OpenStore.h"
#include "support/FuzzCheck.h"

using gloom::fuzz::check;
namespace server = gloom::server;

namespace {

struct Route {
    const char* method;
    const char* path;  // the query, when there is one, comes from the input
    bool query;
};

const Route kRoutes[] = {
    {"POST", "/api/v1/players", false},
    {"GET", "/api/v1/players/me", false},
    {"PUT", "/api/v1/players/me", false},
    {"POST", "/api/v1/scores", false},
    {"GET", "/api/v1/leaderboards/leaderboard_up", true},
    {"POST", "/api/v1/achievements", false},
    {"GET", "/api/v1/achievements", false},
    {"POST", "/quillbay/php/common.php", true},
};

bool promised(int status) {
    switch (status) {
        case 200:
        case 201:
        case 400:
        case 401:
        case 404:
        case 405:
        case 413:
        case 429:
            return true;
        default:
            return false;
    }
}

// A header value the client can send: its printable bytes only (a line break would end the header,
// which is the client's mistake, not the server's input).
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c > 0x20 && c < 0x7f) out += c;
    return out;
}

// The query as a client sends it: bytes that cannot stand in a request line are percent-encoded, so
// the server decodes exactly the input's bytes. So is a second "?": cpp-httplib refuses such a request
// line without reading the body, and the rest of that connection would then be garbage to it.
std::string queryText(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c > 0x20 && c < 0x7f && c != '#' && c != '%' && c != '?') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// One server for the whole fuzzing session (its rate limits off, so inputs reach the routes).
class Target {
public:
    Target() {
        // In memory where the system has a folder for it: every report waits for its commit.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        folder_ = base / ("gloomhop-fuzz-server-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        server::ServerSettings settings;
        settings.port = 0;
        settings.threads = 4;
        settings.playerRate = 0;
        settings.addressRate = 0;
        settings.scores = server::ScoreTrust::Trusted;  // the routes, not the replay check
        settings.db = "sqlite:" + (folder_ / "fuzz.db").string();
        store_ = server::openStore(settings.db, settings.store);
        log_ = std::make_unique<server::ServerLog>(std::tmpfile(), std::tmpfile());
        game_ = std::make_unique<server::GameServer>(*store_, server::QuestFeed{}, settings, *log_);
        const int port = game_->bind();
        thread_ = std::thread([this] { game_->serve(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
        client_->set_keep_alive(true);
        client_->set_tcp_nodelay(true);
        for (int i = 0; i < 500 && !client_->Get("/healthz"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const auto made = client_->Post("/api/v1/players", R"({"name": "Fuzzer"})", "application/json");
        check(made && made->status == 201, "a player can be made");
        token_ = nlohmann::json::parse(made->body).value("token", "");
    }
    ~Target() {
        client_.reset();
        game_->stop();
        thread_.join();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void send(const std::uint8_t* data, std::size_t size) {
        if (size < 2) return;
        const Route& route = kRoutes[data[0] % std::size(kRoutes)];
        const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
        httplib::Headers headers;
        if (data[1] % 3 == 1) headers.emplace("Authorization", "Bearer " + token_);
        if (data[1] % 3 == 2) headers.emplace("Authorization", "Bearer " + printable(rest.substr(0, 64)));
        std::string path = route.path;
        if (route.query) path += "?" + queryText(rest);
        httplib::Result res = std::string(route.method) == "GET" ? client_->Get(path, headers)
                              : std::string(route.method) == "PUT"
                                  ? client_->Put(path, headers, rest, "application/json")
                                  : client_->Post(path, headers, rest, "application/json");
        check(static_cast<bool>(res), "the server answers every request");
        check(promised(res->status), "an answer the server promises (no 5xx)");
        if (std::string(route.path).rfind("/api/", 0) == 0) {
            check(!nlohmann::json::parse(res->body, nullptr, false).is_discarded(), "API answers are JSON");
        }
        if (++sent_ % 64 == 0) checkStored();
    }

private:
    void checkStored() {
        const auto res = client_->Get("/api/v1/leaderboards/leaderboard_up?top=100");
        check(res && res->status == 200, "the leaderboard answers");
        const nlohmann::json board = nlohmann::json::parse(res->body, nullptr, false);
        check(board.is_object() && board.contains("rows"), "the leaderboard is JSON with rows");
        for (const auto& row : board["rows"]) {
            const std::string name = row.value("name", "");
            check(server::cleanPlayerName(name, 16).value_or("") == name, "stored names keep the rules");
            const long long score = row.value("score", -1LL);
            check(score >= 0 && score <= 1000000, "stored scores keep the rules");
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<server::Store> store_;
    std::unique_ptr<server::ServerLog> log_;
    std::unique_ptr<server::GameServer> game_;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    std::string token_;
    long sent_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Target target;
    target.send(data, size);
    return 0;
}

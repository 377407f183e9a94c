#pragma once
// The game's JSON API under /api/v1: players and their tokens, score reports, leaderboards and
// achievement progress. A player is known only by the token in "Authorization: Bearer TOKEN"; no body
// field can name a player, so a report changes nothing but its own sender's rows.
//
//   POST /api/v1/players               {"name"}             -> 201 {"id", "name", "token"}
//   GET  /api/v1/players/me                                 -> {"id", "name"}
//   PUT  /api/v1/players/me            {"name"}             -> {"id", "name"}
//   POST /api/v1/scores                {"board", "score", "replay"} -> see below
//   GET  /api/v1/scores/me                                  -> {"reports": [...]} (ReplayReports)
//   GET  /api/v1/leaderboards/ID?top=N | ?around=me&span=N  -> {"board", "rows": [{"rank", "id", "name",
//                                                               "score"}], "player": row or null}
//   POST /api/v1/achievements          {"id", "progress"}   -> {"id", "progress", "unlocked"}
//   GET  /api/v1/achievements                               -> {"achievements": [{"id", "progress", "unlocked"}]}
//
// A score report carries the replay of its run ("replay": the run's recordings, each a replay file in
// base64). When scores are verified, a report with a replay is answered by ReplayReports (202, pending)
// and counts once the replay is played; one without a replay (an older game's) counts for nothing and is
// answered 200 {"board", "best", "rank", "status": "unverified"}, the player's verified best and rank.
// When scores are trusted, every report counts at once: 200 {"board", "best", "rank"}.

#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "server/RateLimiter.h"
#include "server/ReplayReports.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/store/Store.h"

namespace gloom::server {

class ApiRoutes {
public:
    // `checker` and `queue` are given when scores are verified.
    ApiRoutes(Store& store, const ServerSettings& settings, RateLimiter& addressLimit, RateLimiter& playerLimit,
              ServerLog& log, const RunChecker* checker, VerificationQueue* queue);

    void install(httplib::Server& http);
    // The largest body the request's route takes.
    static std::size_t bodyLimit(const httplib::Request& req, const ServerSettings& settings);

private:
    void createPlayer(const httplib::Request& req, httplib::Response& res);
    void showPlayer(const httplib::Request& req, httplib::Response& res);
    void renamePlayer(const httplib::Request& req, httplib::Response& res);
    void reportScore(const httplib::Request& req, httplib::Response& res);
    void listReports(const httplib::Request& req, httplib::Response& res);
    void leaderboard(const httplib::Request& req, httplib::Response& res);
    void reportProgress(const httplib::Request& req, httplib::Response& res);
    void listAchievements(const httplib::Request& req, httplib::Response& res);

    // The token's player; answers 401 and gives nullopt when the token is missing or unknown.
    std::optional<Player> authenticate(const httplib::Request& req, httplib::Response& res);
    // Takes one report of the address and, if given, of the player; answers 429 when either is used up.
    bool allowReport(const httplib::Request& req, httplib::Response& res, const Player* player);
    std::optional<std::string> readName(const nlohmann::json& body, httplib::Response& res) const;
    bool isBoard(const std::string& id) const;

    Store& store_;
    const ServerSettings& settings_;
    RateLimiter& addressLimit_;
    RateLimiter& playerLimit_;
    std::unique_ptr<ReplayReports> replays_;  // when scores are verified
};

}  // namespace gloom::server

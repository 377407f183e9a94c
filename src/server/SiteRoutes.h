#pragma once
// What the server serves besides the JSON API: the quest feed the game downloads at start-up, the rating
// form's upload, the web page of the world leaderboard and a health check.
//
//   GET  /kwj/quests.json                                        the quest file
//   POST /quillbay/php/common.php?action=review&s=STARS&i=TEXT   a rating of 1..5 stars and a comment
//   GET  /                                                       the leaderboard page (top rows, in km)
//   GET  /healthz                                                {"status": "ok"}, or 503 without a store

#include <httplib.h>

#include "server/QuestFeed.h"
#include "server/RateLimiter.h"
#include "server/ServerSettings.h"
#include "server/store/Store.h"

namespace gloom::server {

class SiteRoutes {
public:
    SiteRoutes(Store& store, const QuestFeed& feed, const ServerSettings& settings, RateLimiter& addressLimit);

    void install(httplib::Server& http);

private:
    void quests(const httplib::Request& req, httplib::Response& res) const;
    void rate(const httplib::Request& req, httplib::Response& res);
    void page(const httplib::Request& req, httplib::Response& res);
    void health(const httplib::Request& req, httplib::Response& res);

    Store& store_;
    const QuestFeed& feed_;
    const ServerSettings& settings_;
    RateLimiter& addressLimit_;
};

}  // namespace gloom::server

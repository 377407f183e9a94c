/*
 * Answers four plain HTTP routes from objects it borrows: the store, the quest feed, the settings
 * and a rate limiter. install() binds each path to a private handler, which httplib then calls for
 * each request. Only the rating upload adds to the store or draws on the address limit.
 */
#include "server/SiteRoutes.h"

#include <ctime>

#include "server/InputRules.h"
#include "server/LeaderboardPage.h"
#include "server/Replies.h"

namespace gloom::server {

namespace {

// The page runs no script and loads nothing; its only style is its own.
constexpr const char* kPagePolicy = "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

}  // namespace

SiteRoutes::SiteRoutes(Store& store, const QuestFeed& feed, const ServerSettings& settings, RateLimiter& addressLimit)
    : store_(store), feed_(feed), settings_(settings), addressLimit_(addressLimit) {}

void SiteRoutes::install(httplib::Server& http) {
    using Req = const httplib::Request&;
    using Res = httplib::Response&;
    // The handlers capture this, so the object and all it refers to must outlive the server's
    // serving.
    http.Get("/kwj/quests.json", [this](Req req, Res res) { quests(req, res); });
    http.Post("/quillbay/php/common.php", [this](Req req, Res res) { rate(req, res); });
    http.Get("/", [this](Req req, Res res) { page(req, res); });
    http.Get("/healthz", [this](Req req, Res res) { health(req, res); });
}

void SiteRoutes::quests(const httplib::Request&, httplib::Response& res) const {
    res.set_content(feed_.body(), "application/json");
}

void SiteRoutes::rate(const httplib::Request& req, httplib::Response& res) {
    // Taken before the input is checked, so malformed ratings use up the address's allowance too.
    const RateLimiter::Decision decision = addressLimit_.take(req.remote_addr);
    if (!decision.allowed) {
        replyTooMany(res, decision);
        return;
    }
    const std::optional<std::string> action = singleParam(req, "action");
    if (!action || *action != "review") {
        replyError(res, 400, "unknown action");
        return;
    }
    const std::optional<std::string> stars = singleParam(req, "s");
    // The length test comes first: it turns away "" before [0] is read, and "10" before its first
    // digit could pass as 1.
    if (!stars || stars->size() != 1 || (*stars)[0] < '1' || (*stars)[0] > '5') {
        replyError(res, 400, "s must be 1 to 5 stars");
        return;
    }
    std::string comment;
    // The comment may be left out and is then stored empty. Its limit counts bytes, so accented
    // text reaches it in fewer characters.
    if (req.has_param("i")) {
        const std::optional<std::string> text = singleParam(req, "i");
        if (!text || text->size() > settings_.maxComment || !isUtf8(*text)) {
            replyError(res, 400, "i must be one comment of at most " + std::to_string(settings_.maxComment) +
                                     " bytes of UTF-8");
            return;
        }
        comment = *text;
    }
    // The digit becomes its number by its distance from '0': '4' gives 4.
    store_.addRating({static_cast<std::int64_t>(std::time(nullptr)), (*stars)[0] - '0', comment});
    replyJson(res, 200, {{"stored", true}});
}

void SiteRoutes::page(const httplib::Request&, httplib::Response& res) {
    // front() needs at least one board in the settings.
    const BoardView view = store_.top(settings_.boards.front(), settings_.maxRows, std::nullopt);
    res.set_header("Content-Security-Policy", kPagePolicy);
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_content(leaderboardPage(view), "text/html; charset=utf-8");
}

void SiteRoutes::health(const httplib::Request&, httplib::Response& res) {
    if (store_.healthy()) {
        replyJson(res, 200, {{"status", "ok"}});
    } else {
        replyError(res, 503, "the store does not answer");
    }
}

}  // namespace gloom::server

/*
 * Maps HTTP routes to handlers that check a request step by step, stop at the first failed check
 * with the error reply already written, and otherwise use the store and answer in JSON. Handlers
 * that change a known player's data call authenticate, then allowReport, and only then look at the
 * body; createPlayer has no player yet and is limited by address alone. Whether `replays_` exists
 * decides how scores are treated: with it a score is passed on together with its replay, without
 * it the score goes straight into the store.
 */
#include "server/ApiRoutes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "server/InputRules.h"
#include "server/Replies.h"
#include "server/Tokens.h"

namespace gloom::server {

namespace {

using nlohmann::json;

constexpr std::string_view kBearer = "Bearer ";
constexpr int kDefaultTop = 10;
constexpr const char* kScoresPath = "/api/v1/scores";

// A JSON integer within [low, high]; floats and anything else give nullopt.
std::optional<std::int64_t> wholeNumber(const json& value, std::int64_t low, std::int64_t high) {
    // The JSON parser keeps 5 as unsigned and -5 as signed, so each form has its own branch; 5.0
    // is a float and fits neither.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        // Compared as unsigned before the cast, so 2^64 - 1 is refused instead of turning into -1.
        // This relies on `high` not being negative.
        if (v > static_cast<std::uint64_t>(high) || static_cast<std::int64_t>(v) < low) return std::nullopt;
        return static_cast<std::int64_t>(v);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto v = value.get<std::int64_t>();
    if (v < low || v > high) return std::nullopt;
    return v;
}

// A row count from the query: decimal digits only, 1..most.
std::optional<int> rowCount(const std::string& text, int most) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts a leading minus, but the value is then below 1 and refused. "10x" stops
    // short of the end, and a number too large for int sets the error.
    if (text.empty() || error != std::errc() || at != end || value < 1 || value > most) return std::nullopt;
    return value;
}

// The characters of the strings in the array `value`.
std::size_t textIn(const json& value) {
    std::size_t size = 0;
    if (value.is_array()) {
        // Items that are not strings count as 0: ["QUJD", 7] gives 4. The reference avoids copying
        // long strings just to measure them.
        for (const json& item : value) size += item.is_string() ? item.get_ref<const std::string&>().size() : 0;
    }
    return size;
}

json rowJson(const ScoreRow& row) {
    return {{"rank", row.rank}, {"id", row.player}, {"name", row.name}, {"score", row.score}};
}

json achievementJson(const std::string& id, double progress) {
    // The unlocked flag is derived from the progress each time and not kept apart: 99.9 is locked,
    // 100 is unlocked.
    return {{"id", id}, {"progress", progress}, {"unlocked", progress >= 100.0}};
}

}  // namespace

ApiRoutes::ApiRoutes(Store& store, const ServerSettings& settings, RateLimiter& addressLimit, RateLimiter& playerLimit,
                     ServerLog& log, const RunChecker* checker, VerificationQueue* queue)
    : store_(store), settings_(settings), addressLimit_(addressLimit), playerLimit_(playerLimit) {
    // Both pointers are needed. If either is null, `replays_` stays empty, and reportScore and
    // listReports take their paths without replays.
    if (checker && queue) replays_ = std::make_unique<ReplayReports>(store_, settings_, log, *checker, *queue);
}

std::size_t ApiRoutes::bodyLimit(const httplib::Request& req, const ServerSettings& settings) {
    // Method and path must match exactly, so a GET on the same path gets the ordinary limit.
    const bool scoreReport = req.method == "POST" && req.path == kScoresPath;
    return scoreReport ? settings.maxScoreBody() : settings.maxBody;
}

void ApiRoutes::install(httplib::Server& http) {
    using Req = const httplib::Request&;
    using Res = httplib::Response&;
    // The handlers capture `this`, so this object must stay alive for as long as the server can
    // call them.
    http.Post("/api/v1/players", [this](Req req, Res res) { createPlayer(req, res); });
    http.Get("/api/v1/players/me", [this](Req req, Res res) { showPlayer(req, res); });
    http.Put("/api/v1/players/me", [this](Req req, Res res) { renamePlayer(req, res); });
    http.Post(kScoresPath, [this](Req req, Res res) { reportScore(req, res); });
    http.Get("/api/v1/scores/me", [this](Req req, Res res) { listReports(req, res); });
    // The group matches one path segment without a slash; leaderboard() reads it as matches[1].
    http.Get("/api/v1/leaderboards/([^/]+)", [this](Req req, Res res) { leaderboard(req, res); });
    http.Post("/api/v1/achievements", [this](Req req, Res res) { reportProgress(req, res); });
    http.Get("/api/v1/achievements", [this](Req req, Res res) { listAchievements(req, res); });
}

std::optional<Player> ApiRoutes::authenticate(const httplib::Request& req, httplib::Response& res) {
    const std::string header = req.get_header_value("Authorization");
    std::optional<Player> player;
    // rfind with position 0 tests for a prefix without searching the rest. The prefix ends in a
    // space, so what follows is the token alone.
    if (header.rfind(kBearer, 0) == 0) {
        const std::string_view token = std::string_view(header).substr(kBearer.size());
        // The store is asked by the token's hash. Text that does not have the form of a token is
        // turned down without a lookup.
        if (looksLikeToken(token)) player = store_.playerByToken(tokenHash(token));
    }
    if (!player) {
        res.set_header("WWW-Authenticate", "Bearer");
        // A header with another scheme or a malformed token also gets "unknown token"; the first
        // message is for an absent or empty header.
        replyError(res, 401, header.empty() ? "this needs a player's token" : "unknown token");
    }
    return player;
}

bool ApiRoutes::allowReport(const httplib::Request& req, httplib::Response& res, const Player* player) {
    RateLimiter::Decision decision = addressLimit_.take(req.remote_addr);
    // The player's limit is charged only if the address passed. When the player's limit then
    // refuses, the address has already been charged for this request.
    if (decision.allowed && player) decision = playerLimit_.take(std::to_string(player->id));
    if (!decision.allowed) replyTooMany(res, decision);
    return decision.allowed;
}

std::optional<std::string> ApiRoutes::readName(const json& body, httplib::Response& res) const {
    const auto field = body.find("name");
    std::optional<std::string> name;
    // A missing field, a value that is not a string and a name refused by cleanPlayerName all
    // leave `name` empty and share one 400 reply.
    if (field != body.end() && field->is_string()) name = cleanPlayerName(field->get<std::string>(), settings_.maxName);
    if (!name) replyError(res, 400, "a name is 1 to " + std::to_string(settings_.maxName) + " printable characters");
    return name;
}

bool ApiRoutes::isBoard(const std::string& id) const {
    return std::find(settings_.boards.begin(), settings_.boards.end(), id) != settings_.boards.end();
}

void ApiRoutes::createPlayer(const httplib::Request& req, httplib::Response& res) {
    if (!allowReport(req, res, nullptr)) return;
    const std::optional<json> body = readObject(req, res, settings_.maxBody, {"name"});
    if (!body) return;
    const std::optional<std::string> name = readName(*body, res);
    if (!name) return;
    const std::string token = newToken();
    // The store receives the hash; the token itself goes out in this reply, and showPlayer and
    // renamePlayer do not repeat it.
    const Player player = store_.createPlayer(*name, tokenHash(token));
    replyJson(res, 201, {{"id", player.id}, {"name", player.name}, {"token", token}});
}

void ApiRoutes::showPlayer(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Player> player = authenticate(req, res);
    if (player) replyJson(res, 200, {{"id", player->id}, {"name", player->name}});
}

void ApiRoutes::renamePlayer(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Player> player = authenticate(req, res);
    // The order matters: authenticate has already replied when there is no player, and the short
    // circuit keeps allowReport from charging a limit or replying a second time.
    if (!player || !allowReport(req, res, &*player)) return;
    const std::optional<json> body = readObject(req, res, settings_.maxBody, {"name"});
    if (!body) return;
    const std::optional<std::string> name = readName(*body, res);
    if (!name) return;
    store_.renamePlayer(player->id, *name);
    // Answers with the name as readName returned it, which may differ from the text that was sent.
    replyJson(res, 200, {{"id", player->id}, {"name", *name}});
}

void ApiRoutes::reportScore(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Player> player = authenticate(req, res);
    if (!player || !allowReport(req, res, &*player)) return;
    // Only the replay may take the body past the body limit.
    if (req.body.size() > settings_.maxBody) {
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object; no
        // replay is then deducted and the body is refused as too large.
        const json parsed = json::parse(req.body, nullptr, false);
        const std::size_t replay = parsed.is_object() ? textIn(parsed.value("replay", json())) : 0;
        // With a limit of 1000, a body of 5000 bytes with 4500 in replay strings leaves 500 and
        // passes; with 3900 it leaves 1100 and is refused. Quotes and commas around the strings
        // count towards the rest.
        if (req.body.size() - replay > settings_.maxBody) {
            replyError(res, 413, "the body is too large");
            return;
        }
    }
    const std::optional<json> body = readObject(req, res, bodyLimit(req, settings_), {"board", "score", "replay"});
    if (!body) return;
    const auto board = body->find("board");
    if (board == body->end() || !board->is_string() || !isBoard(board->get<std::string>())) {
        replyError(res, 400, "\"board\" must name a leaderboard");
        return;
    }
    const auto field = body->find("score");
    const std::optional<std::int64_t> score =
        field == body->end() ? std::nullopt : wholeNumber(*field, 0, settings_.maxScore);
    // Tests whether a value is held, not whether it is nonzero: a score of 0 is valid.
    if (!score) {
        replyError(res, 400, "\"score\" must be a whole number from 0 to " + std::to_string(settings_.maxScore));
        return;
    }
    const std::string id = board->get<std::string>();
    if (!replays_) {
        // Without verification the score is stored at once, and a "replay" field in the body is
        // not used.
        const BestScore best = store_.reportScore(*player, id, *score);
        replyJson(res, 200, {{"board", id}, {"best", best.best}, {"rank", best.rank}});
        return;
    }
    if (const auto replay = body->find("replay"); replay != body->end()) {
        // The call is given `res` to answer with, so nothing may be written to it afterwards.
        replays_->report(*player, {player->id, id, *score}, *replay, res);
        return;
    }
    // Nothing is stored on this path. One row is requested because just the viewer's own entry is
    // used; a player with no entry gets best 0 and rank 0.
    const BoardView mine = store_.top(id, 1, player->id);
    replyJson(res, 200,
              {{"board", id},
               {"best", mine.viewer ? mine.viewer->score : 0},
               {"rank", mine.viewer ? mine.viewer->rank : 0},
               {"status", "unverified"}});
}

void ApiRoutes::listReports(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Player> player = authenticate(req, res);
    if (!player) return;
    if (!replays_) {
        // An empty list rather than an error, so a client can read the answer the same way whether
        // or not scores are verified.
        replyJson(res, 200, {{"reports", json::array()}});
        return;
    }
    replays_->list(*player, res);
}

void ApiRoutes::leaderboard(const httplib::Request& req, httplib::Response& res) {
    const std::string id = req.matches[1];
    if (!isBoard(id)) {
        replyError(res, 404, "no such leaderboard");
        return;
    }
    const bool aroundMe = req.has_param("around");
    if (aroundMe && req.has_param("top")) {
        replyError(res, 400, "ask for either top or around");
        return;
    }
    std::optional<Player> viewer;
    // A token is optional for top, but one that is sent must be valid; around needs it to know
    // whose rows to centre on.
    if (aroundMe || req.has_header("Authorization")) {
        viewer = authenticate(req, res);
        if (!viewer) return;
    }
    BoardView view;
    if (aroundMe) {
        const std::optional<std::string> around = singleParam(req, "around");
        const std::optional<std::string> span = singleParam(req, "span");
        // A missing span and a malformed one both become nullopt, so the check below covers them
        // together.
        const std::optional<int> rows = span ? rowCount(*span, settings_.maxRows) : std::nullopt;
        if (!around || *around != "me" || !rows) {
            replyError(res, 400, "around=me needs span=1.." + std::to_string(settings_.maxRows));
            return;
        }
        view = store_.around(id, viewer->id, *rows);
    } else {
        // The default holds only when "top" is absent. A "top" that cannot be read replaces it
        // with nullopt and ends in a 400, not in 10 rows.
        std::optional<int> rows = kDefaultTop;
        if (req.has_param("top")) {
            const std::optional<std::string> top = singleParam(req, "top");
            rows = top ? rowCount(*top, settings_.maxRows) : std::nullopt;
        }
        if (!rows) {
            replyError(res, 400, "top must be 1.." + std::to_string(settings_.maxRows));
            return;
        }
        view = store_.top(id, *rows, viewer ? std::optional<PlayerId>(viewer->id) : std::nullopt);
    }
    json rows = json::array();
    for (const ScoreRow& row : view.rows) rows.push_back(rowJson(row));
    // A default json() is null, which is what "player" shows for a request without a token or a
    // viewer without an entry.
    replyJson(res, 200, {{"board", id}, {"rows", std::move(rows)}, {"player", view.viewer ? rowJson(*view.viewer) : json()}});
}

void ApiRoutes::reportProgress(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Player> player = authenticate(req, res);
    if (!player || !allowReport(req, res, &*player)) return;
    const std::optional<json> body = readObject(req, res, settings_.maxBody, {"id", "progress"});
    if (!body) return;
    const auto id = body->find("id");
    if (id == body->end() || !id->is_string() || !isIdentifier(id->get<std::string>())) {
        replyError(res, 400, "\"id\" must name an achievement");
        return;
    }
    const auto progress = body->find("progress");
    // The negated >= would refuse a NaN too, which a plain < 0 would let through. Both ends, 0 and
    // 100, are accepted.
    if (progress == body->end() || !progress->is_number() || !(progress->get<double>() >= 0.0) ||
        progress->get<double>() > 100.0) {
        replyError(res, 400, "\"progress\" must be a number from 0 to 100");
        return;
    }
    const std::string achievement = id->get<std::string>();
    // The reply is built from the progress the store returns, not from the number sent, so
    // "unlocked" agrees with the returned value.
    const double stored = store_.reportProgress(player->id, achievement, progress->get<double>());
    replyJson(res, 200, achievementJson(achievement, stored));
}

void ApiRoutes::listAchievements(const httplib::Request& req, httplib::Response& res) {
    const std::optional<Player> player = authenticate(req, res);
    if (!player) return;
    // Starts as an array, so a player without progress gets [] and not null.
    json list = json::array();
    for (const AchievementProgress& a : store_.achievements(player->id)) list.push_back(achievementJson(a.id, a.progress));
    replyJson(res, 200, {{"achievements", std::move(list)}});
}

}  // namespace gloom::server

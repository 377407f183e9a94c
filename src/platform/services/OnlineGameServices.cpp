#include "platform/services/OnlineGameServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Settings.h"

namespace gloom {

namespace {

using nlohmann::json;

constexpr int kMostRows = 100;  // the server's limit for one leaderboard answer

json parseObject(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    return value.is_object() ? value : json::object();
}

// A member of an answer, or the fallback when it is missing or of another type: a server that answers
// nonsense must not stop the game.
long long integerOr(const json& object, const char* key, long long fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<long long>() : fallback;
}
double numberOr(const json& object, const char* key, double fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}
std::string textOr(const json& object, const char* key, const std::string& fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string idText(const json& value) {
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A status the server will answer the same way however often the report is sent again.
bool isRefusal(long status) {
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

std::string failureText(const HttpResponse& response) {
    return response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
}

}  // namespace

bool OnlineGameServices::keptToItself(const std::string& key) {
    return key == kTokenKey || key == kPlayerIdKey || key == kPlayerNameKey || key == kQueueKey;
}

OnlineGameServices::Options OnlineGameServices::optionsFrom(const Settings& settings) {
    Options options;
    options.serverUrl = settings.getString("online.serverUrl", options.serverUrl);
    while (!options.serverUrl.empty() && options.serverUrl.back() == '/') options.serverUrl.pop_back();
    options.retrySeconds = settings.getDouble("online.retrySeconds", options.retrySeconds);
    options.defaultName = settings.getString("playerName", options.defaultName);
    return options;
}

OnlineGameServices::OnlineGameServices(HttpClient& http, ProfileStore& profile, Log& log, Options options, Clock clock)
    : http_(http), profile_(profile), log_(log), options_(std::move(options)), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    loadQueue();
}

OnlineGameServices::~OnlineGameServices() {
    *alive_ = false;
    for (RequestId id : requests_) http_.cancel(id);
}

void OnlineGameServices::answer(DoneCallback done, bool ok) {
    answers_.push_back([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void OnlineGameServices::requestScreen(const std::string& screen) {
    if (!signedIn_) {
        log_.info("Online services: not signed in; the " + screen + " screen is not shown");
        return;
    }
    requestedScreen_ = screen;
}

HttpFields OnlineGameServices::bearer() const {
    return {{"Authorization", "Bearer " + token_}};
}

RequestId OnlineGameServices::send(HttpRequest request, std::function<void(const HttpResponse&)> handle) {
    auto id = std::make_shared<RequestId>(0);
    *id = http_.send(std::move(request), [this, id, handle = std::move(handle)](const HttpResponse& response) {
        requests_.erase(*id);
        // No status: the server never answered. Any answer, even a refusal, says it is there.
        reachable_ = response.status != 0;
        handle(response);
    });
    requests_.insert(*id);
    return *id;
}

// ---- Sign-in ---------------------------------------------------------------------------------------

void OnlineGameServices::signIn(DoneCallback done) {
    if (signedIn_) {
        answer(std::move(done), true);
        return;
    }
    const std::string token = profile_.getString(kTokenKey, "");
    if (!token.empty()) {
        token_ = token;
        playerId_ = profile_.getString(kPlayerIdKey, "");
        playerName_ = profile_.getString(kPlayerNameKey, options_.defaultName);
        signedIn_ = true;
        log_.info("Online services: signed in as " + playerName_);
        answer(std::move(done), true);
        sendNext();
        return;
    }
    signInWaiting_.push_back(std::move(done));
    if (signingIn_) return;
    signingIn_ = true;
    if (!namePrompt_) {
        createPlayer(options_.defaultName);
        return;
    }
    auto answered = std::make_shared<bool>(false);
    namePrompt_(options_.defaultName, [this, alive = std::weak_ptr<bool>(alive_), answered](const std::string& name) {
        const auto living = alive.lock();
        if (!living || !*living || *answered) return;
        *answered = true;
        createPlayer(name.empty() ? options_.defaultName : name);
    });
}

void OnlineGameServices::createPlayer(const std::string& name) {
    send(HttpRequest::json("POST", options_.serverUrl + "/api/v1/players", json{{"name", name}}.dump()),
         [this, name](const HttpResponse& response) {
             const json body = parseObject(response.body);
             const std::string token = textOr(body, "token", "");
             if (response.isError || token.empty()) {
                 log_.warning("Online services: cannot create the player " + name + " (" + failureText(response) + ")");
                 finishSignIn(false);
                 return;
             }
             token_ = token;
             playerId_ = idText(body.value("id", json()));
             playerName_ = textOr(body, "name", name);
             profile_.transaction([&] {
                 profile_.setString(kTokenKey, token_);
                 profile_.setString(kPlayerIdKey, playerId_);
                 profile_.setString(kPlayerNameKey, playerName_);
             });
             signedIn_ = true;
             log_.info("Online services: signed in as " + playerName_ + ", a new player");
             finishSignIn(true);
             sendNext();
         });
}

void OnlineGameServices::finishSignIn(bool ok) {
    signingIn_ = false;
    std::vector<DoneCallback> waiting = std::move(signInWaiting_);
    signInWaiting_.clear();
    for (DoneCallback& done : waiting) answer(std::move(done), ok);
}

// The server no longer knows the token (its data was reset): the next sign-in makes a new player, and
// the queue waits for it.
void OnlineGameServices::forgetPlayer() {
    log_.warning("Online services: the server does not know this player; the next sign-in makes a new one");
    signedIn_ = false;
    token_.clear();
    profile_.transaction([&] {
        profile_.setString(kTokenKey, "");
        profile_.setString(kPlayerIdKey, "");
        profile_.setString(kPlayerNameKey, "");
    });
}

void OnlineGameServices::rename(const std::string& name, DoneCallback done) {
    if (!signedIn_) {
        answer(std::move(done), false);
        return;
    }
    send(HttpRequest::json("PUT", options_.serverUrl + "/api/v1/players/me", json{{"name", name}}.dump(), bearer()),
         [this, done = std::move(done)](const HttpResponse& response) mutable {
             if (response.status == 401) forgetPlayer();
             if (response.isError) {
                 log_.warning("Online services: cannot rename the player (" + failureText(response) + ")");
                 answer(std::move(done), false);
                 return;
             }
             playerName_ = textOr(parseObject(response.body), "name", playerName_);
             profile_.setString(kPlayerNameKey, playerName_);
             answer(std::move(done), true);
         });
}

// ---- Leaderboards ----------------------------------------------------------------------------------

void OnlineGameServices::loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                    ScoresCallback done) {
    ScoreList invalid;
    invalid.leaderboardId = leaderboardId;
    if (!signedIn_) {
        answers_.push_back([invalid, done = std::move(done)] {
            if (done) done(invalid);
        });
        return;
    }
    const std::string rows = std::to_string(std::clamp(rowCount, 1, kMostRows));
    const std::string query = start == LeaderboardStart::TopScores ? "?top=" + rows : "?around=me&span=" + rows;
    const std::string url = options_.serverUrl + "/api/v1/leaderboards/" + HttpClient::escape(leaderboardId) + query;
    send(HttpRequest{"GET", url, bearer(), ""},
         [this, invalid, rowCount, done = std::move(done)](const HttpResponse& response) {
             ScoreList list = invalid;
             const json body = parseObject(response.body);
             if (response.status == 401) forgetPlayer();
             if (response.isError || !body.contains("rows") || !body["rows"].is_array()) {
                 log_.warning("Online services: cannot load the leaderboard " + invalid.leaderboardId + " (" +
                              (response.isError ? failureText(response) : "a bad answer") + ")");
             } else {
                 const auto entry = [this](const json& row) {
                     ScoreEntry e;
                     e.rank = static_cast<int>(integerOr(row, "rank", 0));
                     e.playerId = idText(row.value("id", json()));
                     e.playerName = textOr(row, "name", "");
                     e.score = integerOr(row, "score", 0);
                     e.isPlayer = !playerId_.empty() && e.playerId == playerId_;
                     return e;
                 };
                 list.valid = true;
                 for (const json& row : body["rows"]) {
                     if (row.is_object() && static_cast<int>(list.scores.size()) < std::max(rowCount, 0))
                         list.scores.push_back(entry(row));
                 }
                 if (body.contains("player") && body["player"].is_object()) list.playerScore = entry(body["player"]);
             }
             answers_.push_back([list = std::move(list), done] {
                 if (done) done(list);
             });
         });
}

// ---- Reports ---------------------------------------------------------------------------------------

void OnlineGameServices::reportScore(const std::string& leaderboardId, long long score, DoneCallback done) {
    queueReport(ReportKind::Score, leaderboardId, static_cast<double>(score), std::move(done));
}

void OnlineGameServices::reportProgress(const std::string& achievementId, double progress, DoneCallback done) {
    if (!std::isfinite(progress)) {
        answer(std::move(done), false);
        return;
    }
    queueReport(ReportKind::Progress, achievementId, std::clamp(progress, 0.0, 100.0), std::move(done));
}

void OnlineGameServices::queueReport(ReportKind kind, const std::string& id, double value, DoneCallback done) {
    if (!signedIn_) {
        answer(std::move(done), false);
        return;
    }
    // While the server is waited for, a report is kept for later at once.
    const bool waitingForServer = clock_() < retryAt_;
    if (waitingForServer) answer(std::move(done), false);
    // The one on its way keeps the value it was sent with; a later one waits behind it.
    const auto first = queue_.begin() + (sending_ ? 1 : 0);
    auto same = std::find_if(first, queue_.end(), [&](const Report& r) { return r.kind == kind && r.id == id; });
    if (same != queue_.end()) {
        same->value = std::max(same->value, value);
    } else {
        queue_.push_back({kind, id, value, {}});
        same = queue_.end() - 1;
    }
    if (!waitingForServer) same->waiting.push_back(std::move(done));
    saveQueue();
    sendNext();
}

void OnlineGameServices::sendNext() {
    if (sending_ || queue_.empty() || !signedIn_ || clock_() < retryAt_) return;
    const Report& report = queue_.front();
    sending_ = true;
    const bool score = report.kind == ReportKind::Score;
    const json body = score ? json{{"board", report.id}, {"score", static_cast<long long>(report.value)}}
                            : json{{"id", report.id}, {"progress", report.value}};
    const std::string path = score ? "/api/v1/scores" : "/api/v1/achievements";
    send(HttpRequest::json("POST", options_.serverUrl + path, body.dump(), bearer()),
         [this](const HttpResponse& response) { reportAnswered(response); });
}

void OnlineGameServices::reportAnswered(const HttpResponse& response) {
    sending_ = false;
    if (queue_.empty()) return;
    Report& report = queue_.front();
    if (!response.isError || isRefusal(response.status)) {
        const json body = parseObject(response.body);
        if (response.isError) {
            log_.warning("Online services: the server refused a report for " + report.id + " (" +
                         failureText(response) + "); it is dropped");
        } else if (report.kind == ReportKind::Score) {
            confirmedScores_[report.id] = integerOr(body, "best", static_cast<long long>(report.value));
        } else {
            confirmedProgress_[report.id] = numberOr(body, "progress", report.value);
        }
        answerWaiting(report, !response.isError);
        queue_.erase(queue_.begin());
        saveQueue();
        sendNext();
        return;
    }
    if (response.status == 401) {
        forgetPlayer();
    } else {
        log_.info("Online services: the server does not answer (" + failureText(response) + "); " +
                  std::to_string(queue_.size()) + " reports wait");
        retryAt_ = clock_() + options_.retrySeconds;
    }
    for (Report& waiting : queue_) answerWaiting(waiting, false);
}

void OnlineGameServices::answerWaiting(Report& report, bool ok) {
    for (DoneCallback& done : report.waiting) answer(std::move(done), ok);
    report.waiting.clear();
}

void OnlineGameServices::poll() {
    // Answers queued by these callbacks wait for the next frame.
    std::vector<std::function<void()>> due = std::move(answers_);
    answers_.clear();
    for (auto& a : due) a();
    sendNext();
}

void OnlineGameServices::loadQueue() {
    const json list = json::parse(profile_.getString(kQueueKey, "[]"), nullptr, false);
    if (!list.is_array()) return;
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("value") ||
            !entry["value"].is_number())
            continue;
        const std::string kind = textOr(entry, "kind", "");
        if (kind != "score" && kind != "progress") continue;
        queue_.push_back({kind == "score" ? ReportKind::Score : ReportKind::Progress,
                          entry["id"].get<std::string>(),
                          entry["value"].get<double>(),
                          {}});
    }
}

void OnlineGameServices::saveQueue() {
    json list = json::array();
    for (const Report& r : queue_) {
        const bool score = r.kind == ReportKind::Score;
        list.push_back({{"kind", score ? "score" : "progress"},
                        {"id", r.id},
                        {"value", score ? json(static_cast<long long>(r.value)) : json(r.value)}});
    }
    profile_.setString(kQueueKey, list.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::vector<StoredScore> OnlineGameServices::scoresSnapshot() const {
    std::vector<StoredScore> result;
    for (const auto& [board, best] : confirmedScores_) result.push_back({board, playerId_, playerName_, best});
    return result;
}

std::vector<AchievementState> OnlineGameServices::achievementsSnapshot() const {
    std::vector<AchievementState> result;
    for (const auto& [id, progress] : confirmedProgress_) result.push_back({id, progress, progress >= 100.0});
    return result;
}

}  // namespace gloom

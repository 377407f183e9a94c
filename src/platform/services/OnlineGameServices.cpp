/*
 * Talks to the game's HTTP server for sign-in, leaderboards, and score and achievement reports. A
 * report enters queue_, is saved in the profile, and leaves one at a time through sendNext;
 * reportAnswered then drops it or leaves it for a later try. Callbacks are not run where a result
 * is found but collected in answers_, so poll must be called regularly both to deliver them and to
 * resume sending after a wait. A score made during a recorded run is held back until runRecorded
 * supplies its replay. What the server confirmed and what it is still checking are kept apart, per
 * leaderboard, for scoreAwaitingCheck.
 */
#include "platform/services/OnlineGameServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/Base64.h"
#include "platform/services/Log.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Settings.h"

namespace gloom {

namespace {

using nlohmann::json;

constexpr int kMostRows = 100;  // the server's limit for one leaderboard answer

// Parsing with exceptions turned off gives a discarded value for bad text; that, like an array or
// a number, becomes an empty object, so callers can look up members without checking first.
json parseObject(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    return value.is_object() ? value : json::object();
}

// A member of an answer, or the fallback when it is missing or of another type: a server that answers
// nonsense must not stop the game.
long long integerOr(const json& object, const char* key, long long fallback) {
    const auto it = object.find(key);
    // A number written with a fraction, such as 5.0, is not an integer to the JSON library and
    // gives the fallback.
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

// Ids may arrive as numbers or strings; both become text so that they can be compared. Anything
// else gives an empty id.
std::string idText(const json& value) {
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A status the server will answer the same way however often the report is sent again.
bool isRefusal(long status) {
    // 400 or 404 is final. 401 (token unknown), 408 (timeout) and 429 (too many requests) may turn
    // out differently later, as may any 5xx, so those reports stay queued.
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

std::string failureText(const HttpResponse& response) {
    return response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
}

}  // namespace

// Matches the four profile keys this class reads and writes itself: the player's identity and the
// unsent reports.
bool OnlineGameServices::keptToItself(const std::string& key) {
    return key == kTokenKey || key == kPlayerIdKey || key == kPlayerNameKey || key == kQueueKey;
}

OnlineGameServices::Options OnlineGameServices::optionsFrom(const Settings& settings) {
    Options options;
    // Request paths begin with a slash, so trailing ones are cut here: "host/base//" becomes
    // "host/base". The replay folder is not read from the settings; the caller sets it, and while
    // it is empty replays are held in memory only.
    options.serverUrl = settings.getString("online.serverUrl", options.serverUrl);
    while (!options.serverUrl.empty() && options.serverUrl.back() == '/') options.serverUrl.pop_back();
    options.retrySeconds = settings.getDouble("online.retrySeconds", options.retrySeconds);
    options.defaultName = settings.getString("playerName", options.defaultName);
    return options;
}

OnlineGameServices::OnlineGameServices(HttpClient& http, ProfileStore& profile, Log& log, Options options, Clock clock)
    : http_(http), profile_(profile), log_(log), options_(std::move(options)), clock_(std::move(clock)) {
    if (!clock_) {
        // The steady clock is used because retryAt_ is compared with it: a change of the system
        // time must not stretch or cut short the wait.
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    loadQueue();
    // A name chosen while the server could not be reached, kept for the next sign-in (no token yet).
    if (profile_.getString(kTokenKey, "").empty()) playerName_ = profile_.getString(kPlayerNameKey, "");
}

OnlineGameServices::~OnlineGameServices() {
    *alive_ = false;
    // The handlers given to http_ hold this object's address, so what is still open is cancelled.
    // The name prompt cannot be cancelled; its callback looks at alive_ instead.
    for (RequestId id : requests_) http_.cancel(id);
}

// Only queues the callback, for poll to run. Callers may therefore go on using queue_ and their
// other state afterwards, since no outside code runs in between. An empty callback is allowed.
void OnlineGameServices::answer(DoneCallback done, bool ok) {
    answers_.push_back([done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void OnlineGameServices::requestScreen(const std::string& screen) {
    // Out of the server's reach the screen still opens, to say it is offline.
    if (!signedIn_ && reachable_) {
        log_.info("Online services: not signed in; the " + screen + " screen is not shown");
        return;
    }
    requestedScreen_ = screen;
}

HttpFields OnlineGameServices::bearer() const {
    return {{"Authorization", "Bearer " + token_}};
}

// Every request goes through here so that requests_ lists what the destructor must cancel and
// reachable_ follows the latest answer. The id is shared with the handler because the handler has
// to exist before http_.send returns the id.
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
    // Signing in has three ways out: already signed in, a token kept in the profile, or a new
    // player made on the server. Only the last needs a request.
    if (signedIn_) {
        answer(std::move(done), true);
        return;
    }
    const std::string token = profile_.getString(kTokenKey, "");
    if (!token.empty()) {
        token_ = token;
        playerId_ = profile_.getString(kPlayerIdKey, "");
        playerName_ = profile_.getString(kPlayerNameKey, options_.defaultName);
        // A kept token is taken without asking the server. If the server no longer knows it, a
        // later request answered with 401 leads to forgetPlayer.
        signedIn_ = true;
        log_.info("Online services: signed in as " + playerName_);
        answer(std::move(done), true);
        // Reports left from an earlier session can go out now that there is a token.
        sendNext();
        return;
    }
    // Calls made while a sign-in is under way join the same attempt; finishSignIn answers them
    // all. Without signingIn_ each call would make another player.
    signInWaiting_.push_back(std::move(done));
    if (signingIn_) return;
    signingIn_ = true;
    if (!namePrompt_) {
        createPlayer(options_.defaultName);
        return;
    }
    auto answered = std::make_shared<bool>(false);
    // A name chosen before, when its player could not be made (offline), is offered again.
    namePrompt_(playerName_.empty() ? options_.defaultName : playerName_,
                [this, alive = std::weak_ptr<bool>(alive_), answered](const std::string& name) {
                    const auto living = alive.lock();
                    // The prompt may answer after this object is gone, or more than once; only the
                    // first answer to a living object makes a player.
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
             // An answer without a token is a failure even when its status is good, since no later
             // request could be authorised.
             if (response.isError || token.empty()) {
                 log_.warning("Online services: cannot create the player " + name + " (" + failureText(response) + ")");
                 // The name the player chose, offered again at the next sign-in, after a restart too.
                 playerName_ = name;
                 // Kept without a token, the name does not count as a sign-in: signIn looks at the
                 // token first, and the constructor reads the name back to offer it again.
                 profile_.setString(kPlayerNameKey, name);
                 finishSignIn(false);
                 return;
             }
             token_ = token;
             playerId_ = idText(body.value("id", json()));
             playerName_ = textOr(body, "name", name);
             // Token, id and name belong to one player, so they are written as one group.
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
    // The list is emptied as it is answered, so that the next attempt starts with no callbacks
    // from this one.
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
        // Clearing token_ alone is not enough: signIn would read the old token from the profile
        // and take it up again. queue_ is left untouched, so its reports go out under the next
        // player.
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
             // The name in the server's answer is taken rather than the one asked for, as the
             // server may have altered it.
             playerName_ = textOr(parseObject(response.body), "name", playerName_);
             profile_.setString(kPlayerNameKey, playerName_);
             answer(std::move(done), true);
         });
}

// ---- Leaderboards ----------------------------------------------------------------------------------

void OnlineGameServices::loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                    ScoresCallback done) {
    // Carries the leaderboard's id into every failed answer, so the caller can tell which request
    // it belongs to; valid is set only once rows have been read.
    ScoreList invalid;
    invalid.leaderboardId = leaderboardId;
    if (!signedIn_) {
        answers_.push_back([invalid, done = std::move(done)] {
            if (done) done(invalid);
        });
        return;
    }
    // The server is asked for 1 to 100 rows: a rowCount of 250 asks for 100, and 0 asks for 1.
    // With 0 the row is dropped again below, but the player's own entry is still filled in.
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
                     // A row without a usable id has an empty playerId; without the first test it
                     // would match a player whose own id is empty.
                     e.isPlayer = !playerId_.empty() && e.playerId == playerId_;
                     return e;
                 };
                 list.valid = true;
                 for (const json& row : body["rows"]) {
                     if (row.is_object() && static_cast<int>(list.scores.size()) < std::max(rowCount, 0))
                         list.scores.push_back(entry(row));
                 }
                 if (body.contains("player") && body["player"].is_object()) list.playerScore = entry(body["player"]);
                 // Done before the answer is queued, so a callback that asks scoreAwaitingCheck
                 // already sees what this list settled.
                 listed(list);
             }
             answers_.push_back([list = std::move(list), done] {
                 if (done) done(list);
             });
         });
}

// A score being checked that the list shows as the player's is checked.
void OnlineGameServices::listed(const ScoreList& list) {
    // beingChecked_ holds, per leaderboard, the highest score the server accepted but had not yet
    // counted. With 900 there, a list showing the player at 900 or more settles it, while 700
    // makes askAfterReports look for a refusal.
    const auto checked = beingChecked_.find(list.leaderboardId);
    if (checked == beingChecked_.end()) return;
    long long shown = list.playerScore ? list.playerScore->score : 0;
    for (const ScoreEntry& e : list.scores) {
        if (e.isPlayer) shown = std::max(shown, e.score);
    }
    if (shown >= checked->second) {
        beingChecked_.erase(checked);
    } else {
        askAfterReports();  // still not listed: perhaps the server refused it
    }
}

// The player's reports as the server settled them: a score being checked that the server refused (or
// verified) is checked no more.
void OnlineGameServices::askAfterReports() {
    // One request at a time covers all leaderboards, since the answer lists the player's reports
    // for each.
    if (askingReports_ || !signedIn_) return;
    askingReports_ = true;
    send(HttpRequest{"GET", options_.serverUrl + "/api/v1/scores/me", bearer(), ""},
         [this](const HttpResponse& response) {
             // Cleared before the answer is judged, so that a failed one does not block later
             // questions.
             askingReports_ = false;
             const json body = parseObject(response.body);
             if (response.isError || !body.contains("reports") || !body["reports"].is_array()) return;
             for (const json& row : body["reports"]) {
                 if (!row.is_object()) continue;
                 const auto checked = beingChecked_.find(textOr(row, "board", ""));
                 // The score must match exactly: the player may have other reports on the same
                 // leaderboard, and their status says nothing about the one being checked. A
                 // missing score reads as -1.
                 if (checked == beingChecked_.end() || integerOr(row, "score", -1) != checked->second) continue;
                 const std::string status = textOr(row, "status", "");
                 if (status == "refused") {
                     log_.warning("Online services: the server refused the score " + std::to_string(checked->second) +
                                  " on " + checked->first + " (" +
                                  textOr(row, "reason", "no reason given").substr(0, 200) + ")");
                 }
                 // Any other status keeps the entry, to be asked about again when the leaderboard
                 // is next loaded.
                 if (status == "refused" || status == "verified") beingChecked_.erase(checked);
             }
         });
}

// Takes the highest score for the leaderboard that is being checked or still queued, and gives 0
// once the server has confirmed as much. With 900 being checked, 1200 queued and 1000 confirmed
// the result is 1200; with 1200 confirmed it is 0.
long long OnlineGameServices::scoreAwaitingCheck(const std::string& leaderboardId) const {
    const auto checked = beingChecked_.find(leaderboardId);
    long long awaiting = checked == beingChecked_.end() ? 0 : checked->second;
    for (const Report& r : queue_) {
        if (r.kind == ReportKind::Score && r.id == leaderboardId)
            awaiting = std::max(awaiting, static_cast<long long>(r.value));
    }
    const auto confirmed = confirmedScores_.find(leaderboardId);
    return confirmed != confirmedScores_.end() && confirmed->second >= awaiting ? 0 : awaiting;
}

// ---- Reports ---------------------------------------------------------------------------------------

void OnlineGameServices::reportScore(const std::string& leaderboardId, long long score, DoneCallback done) {
    // Scores share the report's double with progress; it holds whole numbers exactly up to 2^53.
    queueReport(ReportKind::Score, leaderboardId, static_cast<double>(score), std::move(done));
}

void OnlineGameServices::reportProgress(const std::string& achievementId, double progress, DoneCallback done) {
    // NaN and the infinities cannot be written in JSON, and clamp cannot order NaN, so they are
    // turned away before the queue.
    if (!std::isfinite(progress)) {
        answer(std::move(done), false);
        return;
    }
    queueReport(ReportKind::Progress, achievementId, std::clamp(progress, 0.0, 100.0), std::move(done));
}

// A callback given false does not always mean the report is lost. Not signed in, nothing is
// queued; while a retry is awaited, the callback gets false at once but the report is queued and
// sent later.
void OnlineGameServices::queueReport(ReportKind kind, const std::string& id, double value, DoneCallback done) {
    if (!signedIn_) {
        answer(std::move(done), false);
        return;
    }
    // While the server is waited for, a report is kept for later at once.
    const bool waitingForServer = clock_() < retryAt_;
    if (waitingForServer) answer(std::move(done), false);
    const bool forRun = kind == ReportKind::Score && runRecording_ && runRecording_();
    Report& report = reportFor(kind, id, value, forRun);
    // The reference points into queue_, which may move its elements when it grows or shrinks, so
    // it is used up before sendNext runs.
    if (!waitingForServer) report.waiting.push_back(std::move(done));
    // Saved before sending, so a report survives the game ending while it is on its way.
    saveQueue();
    sendNext();
}

// Finds a queued report that can stand for the new one, or adds one. If a run's report of 1200
// waits, a plain 1100 joins it; a plain 1300 raises the waiting plain report or gets its own. A
// report for a run is always added, because it needs a replay of its own.
OnlineGameServices::Report& OnlineGameServices::reportFor(ReportKind kind, const std::string& id, double value,
                                                          bool forRun) {
    // The one on its way keeps the value it was sent with; a later one waits behind it.
    const auto foldable = [&](const Report& r) { return r.kind == kind && r.id == id && r.serial != sendingSerial_; };
    if (!forRun) {
        // A run's report as high as this one stands for it; else the waiting report without a run takes it.
        for (Report& r : queue_) {
            if (foldable(r) && r.withRun() && r.value >= value) return r;
        }
        for (Report& r : queue_) {
            if (foldable(r) && !r.withRun()) {
                // Values only rise: progress of 30 after a waiting 40 leaves 40.
                r.value = std::max(r.value, value);
                return r;
            }
        }
    }
    Report report;
    report.kind = kind;
    report.id = id;
    report.value = value;
    report.serial = nextSerial_++;
    report.awaitingReplay = forRun;
    queue_.push_back(std::move(report));
    return queue_.back();
}

// Collects the recordings that make up one run and gives them to the scores waiting for it. A run
// recorded as A and then taken up as B has the replay [A, B]; a recording that does not take up a
// run starts the list afresh.
void OnlineGameServices::runRecorded(std::string recording, bool takesUpRun) {
    if (!takesUpRun) currentRun_.clear();
    currentRun_.push_back(std::move(recording));
    json run = json::array();
    // Recordings are raw bytes, while JSON strings must be valid UTF-8, hence Base64.
    for (const std::string& part : currentRun_) run.push_back(base64Encode(part));
    bool given = false;
    for (Report& r : queue_) {
        if (!r.awaitingReplay) continue;
        r.awaitingReplay = false;
        r.replay = run.dump();
        // If no file could be written the name is empty, and the replay goes out from memory in
        // this session only.
        r.replayFile = keepReplay(r.replay);
        given = true;
    }
    if (!given) return;
    saveQueue();
    sendNext();
}

// Looks the report up by serial because the queue can grow while a request is open, which would
// leave a kept iterator or index pointing wrongly.
std::vector<OnlineGameServices::Report>::iterator OnlineGameServices::sending() {
    return std::find_if(queue_.begin(), queue_.end(), [&](const Report& r) { return r.serial == sendingSerial_; });
}

// Sends the first report that is ready, one at a time; a sendingSerial_ of 0 means none is on its
// way. It is harmless to call whenever something may have changed, as it returns if there is
// nothing to do.
void OnlineGameServices::sendNext() {
    if (sendingSerial_ != 0 || !signedIn_ || clock_() < retryAt_) return;
    // A run's score waits for its replay; what comes after it goes on.
    const auto next = std::find_if(queue_.begin(), queue_.end(), [](const Report& r) { return !r.awaitingReplay; });
    if (next == queue_.end()) return;
    const Report& report = *next;
    sendingSerial_ = report.serial;
    const bool score = report.kind == ReportKind::Score;
    json body = score ? json{{"board", report.id}, {"score", static_cast<long long>(report.value)}}
                      : json{{"id", report.id}, {"progress", report.value}};
    // Parsed again so that the replay goes into the body as a JSON array, not as a string holding
    // JSON.
    if (!report.replay.empty()) body["replay"] = json::parse(report.replay, nullptr, false);
    const std::string path = score ? "/api/v1/scores" : "/api/v1/achievements";
    send(HttpRequest::json("POST", options_.serverUrl + path, body.dump(), bearer()),
         [this](const HttpResponse& response) { reportAnswered(response); });
}

void OnlineGameServices::reportAnswered(const HttpResponse& response) {
    // Must be looked up before sendingSerial_ is reset, since the serial is what finds it.
    const auto report = sending();
    sendingSerial_ = 0;
    if (report == queue_.end()) return;
    if (!response.isError || isRefusal(response.status)) {
        const json body = parseObject(response.body);
        if (response.isError) {
            log_.warning("Online services: the server refused a report for " + report->id + " (" +
                         failureText(response) + "); it is dropped");
        } else if (report->kind == ReportKind::Score) {
            // The server's best may differ from the score just sent; if it gives none, the sent
            // score is taken as confirmed.
            confirmedScores_[report->id] = integerOr(body, "best", static_cast<long long>(report->value));
            const long long best = confirmedScores_[report->id];
            // A score of 1200 answered as pending with a best of 900 is not counted yet, so 1200
            // goes to beingChecked_. A score at or below the best has nothing left to wait for.
            if (textOr(body, "status", "") == "pending" && static_cast<long long>(report->value) > best) {
                long long& checked = beingChecked_[report->id];
                checked = std::max(checked, static_cast<long long>(report->value));
                log_.info("Online services: the score " + std::to_string(static_cast<long long>(report->value)) +
                          " on " + report->id + " counts once the server has played its replay");
            }
        } else {
            confirmedProgress_[report->id] = numberOr(body, "progress", report->value);
        }
        answerWaiting(*report, !response.isError);
        dropReplay(*report);
        // Erased last, since the callbacks, the replay file and the log text above are all reached
        // through this iterator.
        queue_.erase(report);
        saveQueue();
        sendNext();
        return;
    }
    if (response.status == 401) {
        forgetPlayer();
    } else {
        log_.info("Online services: the server does not answer (" + failureText(response) + "); " +
                  std::to_string(queue_.size()) + " reports wait");
        // Until then sendNext does nothing; the first poll after it sends the same report again.
        retryAt_ = clock_() + options_.retrySeconds;
    }
    // Nobody is kept waiting for a server that may be away for long: all callbacks get false now,
    // and the reports stay queued without them.
    for (Report& waiting : queue_) answerWaiting(waiting, false);
}

void OnlineGameServices::answerWaiting(Report& report, bool ok) {
    for (DoneCallback& done : report.waiting) answer(std::move(done), ok);
    // Cleared so that no callback is answered a second time when its report is sent again.
    report.waiting.clear();
}

void OnlineGameServices::poll() {
    // Answers queued by these callbacks wait for the next frame.
    std::vector<std::function<void()>> due = std::move(answers_);
    answers_.clear();
    for (auto& a : due) a();
    // Nothing else is sure to call sendNext when the retry time has passed.
    sendNext();
}

void OnlineGameServices::loadQueue() {
    // Text that cannot be parsed gives no list, and the queue starts empty. Entries of the wrong
    // shape are skipped one by one, so a damaged one does not cost the others.
    const json list = json::parse(profile_.getString(kQueueKey, "[]"), nullptr, false);
    if (list.is_array()) {
        for (const json& entry : list) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("value") ||
                !entry["value"].is_number())
                continue;
            const std::string kind = textOr(entry, "kind", "");
            if (kind != "score" && kind != "progress") continue;
            Report report;
            report.kind = kind == "score" ? ReportKind::Score : ReportKind::Progress;
            report.id = entry["id"].get<std::string>();
            report.value = entry["value"].get<double>();
            report.serial = nextSerial_++;
            // In the saved queue "replay" is a file name, not the replay itself.
            report.replayFile = textOr(entry, "replay", "");
            if (!report.replayFile.empty()) {
                report.replay = keptReplay(report.replayFile);
                if (report.replay.empty()) {
                    log_.warning("Online services: the replay of the score for " + report.id +
                                 " cannot be read; the score is sent without it");
                    // With the name cleared, removeStrayReplays does not count the file as
                    // belonging to a report.
                    report.replayFile.clear();
                }
            }
            // The flag is not carried over to the report: sendNext would pass it by until some
            // later run was recorded, and it would then get that run's replay.
            if (entry.value("awaitingReplay", false)) {
                log_.info("Online services: the run of the score for " + report.id +
                          " ended before its replay was kept; the score is sent without it");
            }
            queue_.push_back(std::move(report));
        }
    }
    removeStrayReplays();
}

// Rewrites the whole queue, so it must follow every change to it. Callbacks and serials are not
// saved; they mean nothing in another session.
void OnlineGameServices::saveQueue() {
    json list = json::array();
    for (const Report& r : queue_) {
        const bool score = r.kind == ReportKind::Score;
        json entry = {{"kind", score ? "score" : "progress"},
                      {"id", r.id},
                      {"value", score ? json(static_cast<long long>(r.value)) : json(r.value)}};
        if (r.awaitingReplay) entry["awaitingReplay"] = true;
        if (!r.replayFile.empty()) entry["replay"] = r.replayFile;
        list.push_back(std::move(entry));
    }
    // Bytes that are not UTF-8 are replaced, where the default setting would throw.
    profile_.setString(kQueueKey, list.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string OnlineGameServices::keepReplay(const std::string& replay) {
    if (options_.replayFolder.empty()) return {};
    const std::filesystem::path folder = options_.replayFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string name = "score-" + std::to_string(nextReplayFile_++) + ".json";
    const std::filesystem::path part = folder / (name + ".part");
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << replay;
        // Closed before the test, because buffered data may fail only when it is written out here.
        out.close();
        if (!out) {
            log_.warning("Online services: cannot keep a replay in " + folder.string() +
                         "; it waits for this session only");
            std::filesystem::remove(part, ec);
            return {};
        }
    }
    // Written whole, then put in place: a file of the folder is never half a replay.
    std::filesystem::rename(part, folder / name, ec);
    return ec ? std::string() : name;
}

std::string OnlineGameServices::keptReplay(const std::string& file) const {
    // Only a plain name of the folder: the profile cannot point anywhere else.
    if (options_.replayFolder.empty() || file.find('/') != std::string::npos || file.rfind("score-", 0) != 0) return {};
    std::ifstream in(std::filesystem::path(options_.replayFolder) / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty result stands for a file that cannot be opened, and loadQueue treats an empty file
    // the same way.
    return in ? text.str() : std::string();
}

void OnlineGameServices::dropReplay(const Report& report) {
    if (report.replayFile.empty() || options_.replayFolder.empty()) return;
    std::error_code ec;
    // An error is ignored: a file left behind is named by no report and goes at the next start.
    std::filesystem::remove(std::filesystem::path(options_.replayFolder) / report.replayFile, ec);
}

// Files no report names (a session that ended between writing one and naming it) are let go; the next
// file gets a number past those named.
void OnlineGameServices::removeStrayReplays() {
    if (options_.replayFolder.empty()) return;
    std::set<std::string> named;
    for (const Report& r : queue_) {
        if (r.replayFile.empty()) continue;
        named.insert(r.replayFile);
        // For "score-12.json", 13 characters long, this takes 2 characters from position 6, "12",
        // and the next file is number 13 or higher. New replays therefore never overwrite one
        // still queued.
        const std::string number = r.replayFile.substr(6, r.replayFile.size() - 6 - 5);  // score-N.json
        nextReplayFile_ = std::max<std::uint64_t>(nextReplayFile_, std::strtoull(number.c_str(), nullptr, 10) + 1);
    }
    std::error_code ec;
    // If the folder does not exist, the error goes to ec and the loop has nothing to visit.
    for (const auto& entry : std::filesystem::directory_iterator(options_.replayFolder, ec)) {
        const std::string name = entry.path().filename().string();
        // This also catches "score-7.json.part", left when a session ended while writing, since
        // reports name only finished files.
        if (name.rfind("score-", 0) == 0 && !named.count(name)) std::filesystem::remove(entry.path(), ec);
    }
}

// Lists only what the server has confirmed; queued scores and those being checked are left out.
std::vector<StoredScore> OnlineGameServices::scoresSnapshot() const {
    std::vector<StoredScore> result;
    for (const auto& [board, best] : confirmedScores_) result.push_back({board, playerId_, playerName_, best});
    return result;
}

std::vector<AchievementState> OnlineGameServices::achievementsSnapshot() const {
    std::vector<AchievementState> result;
    // Progress is clamped to 100 before it is reported, so a finished achievement reaches this
    // limit exactly.
    for (const auto& [id, progress] : confirmedProgress_) result.push_back({id, progress, progress >= 100.0});
    return result;
}

}  // namespace gloom

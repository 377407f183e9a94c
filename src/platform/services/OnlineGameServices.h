#pragma once
// The game-services client of the game's own online service, over HttpClient and its JSON API.
//
// Sign-in: the first one creates the player on the server (with a name the name prompt gives, or the
// default name) and keeps its token in the profile; every later sign-in, also offline, uses the kept
// token at once. The token is never logged.
//
// Reports: while signed in, every score and achievement report goes into a queue kept in the profile
// and is sent from there, one at a time, until the server acknowledges it. A report the server cannot be
// reached for, or fails with, stays queued and is sent again after the retry interval, also in a later
// session; none is lost. The server keeps the best score and the highest progress, so sending a report
// again changes nothing, and a queued report for the same leaderboard or achievement as one waiting
// already is folded into it (the higher value kept): none is counted twice. A report the server turns
// down as bad input is dropped with a warning.
//
// A score the game reports while its run is being recorded (the runner says when: setRunRecording) is
// sent with the run's replay, which the server plays before the score counts: the report waits in the
// queue until runRecorded() brings the run's recordings (the run's, and those of the run it took up
// after a revival), and goes with them. The recordings wait in a folder of their own beside the profile
// ("replayFolder"; the queue names their file) until the server has the report, so a replay is sent
// once, never lost with a session; a report whose recording never came (the game was killed first) is
// sent without one in the next session, as reports made outside a run are (the late reports of a best)
// and as older queues hold them. A report without a replay never joins one with a replay; it is folded
// into one with a replay whose score is as high.
//
// Answers come through poll(), as the interface says. A report's callback answers true once the server
// has it (a score with a replay is then pending until the server has played it), false when it is kept
// queued for later (or when signed out, where nothing is reported).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"
#include "platform/services/HttpClient.h"

namespace gloom {

class Log;
class ProfileStore;
class Settings;

class OnlineGameServices : public GameServices {
public:
    struct Options {
        std::string serverUrl;            // "http://127.0.0.1:8765", no trailing slash
        std::string defaultName = "You";  // a new player's name when the prompt gives none
        double retrySeconds = 30;         // after a failed send, the wait before the queue is tried again
        std::string replayFolder;         // where replays wait to be sent; "" keeps them for the session only
    };
    // Options from the settings: "online.serverUrl", "online.retrySeconds", and "playerName" as the default.
    static Options optionsFrom(const Settings& settings);

    // Asks the player for a name on the first sign-in: given the default name, it calls `answer` once,
    // now or later, with the chosen name ("" keeps the default).
    using NamePrompt =
        std::function<void(const std::string& defaultName, std::function<void(const std::string&)> answer)>;
    // Seconds on a steady clock, for the retry interval; the system's steady clock when empty.
    using Clock = std::function<double()>;

    // Profile keys it keeps.
    static constexpr const char* kTokenKey = "OnlineToken";
    static constexpr const char* kPlayerIdKey = "OnlinePlayerId";
    static constexpr const char* kPlayerNameKey = "OnlinePlayerName";
    static constexpr const char* kQueueKey = "OnlineQueue";
    // True for the profile keys above: the client's own business (a replay sent to the server leaves
    // them out; the token is a secret).
    static bool keptToItself(const std::string& key);

    OnlineGameServices(HttpClient& http, ProfileStore& profile, Log& log, Options options, Clock clock = {});
    ~OnlineGameServices() override;  // its requests still running are cancelled
    OnlineGameServices(const OnlineGameServices&) = delete;
    OnlineGameServices& operator=(const OnlineGameServices&) = delete;

    void setNamePrompt(NamePrompt prompt) { namePrompt_ = std::move(prompt); }
    // Says whether a run is being recorded now: a score reported while it is waits for the run's replay.
    void setRunRecording(std::function<bool()> recording) { runRecording_ = std::move(recording); }
    // A recording of a run has ended: a replay file's bytes (without the profile keys this client keeps to
    // itself), and whether it takes up the run recorded before it (after a revival) or is a run of its own.
    // The reports waiting for their run's replay get the run's recordings so far and are sent.
    void runRecorded(std::string recording, bool takesUpRun);
    // A new name for the signed-in player; answers whether the server took it.
    void rename(const std::string& name, DoneCallback done);
    // Reports kept for sending (those being sent included).
    std::size_t queuedReports() const override { return queue_.size(); }
    // A queued score, or one the server answered as pending until a leaderboard lists it (this session).
    long long scoreAwaitingCheck(const std::string& leaderboardId) const override;
    ScoresHome scoresHome() const override { return ScoresHome::Online; }
    // False once an exchange failed to reach the server, true again with its next answer.
    bool reachable() const override { return reachable_; }

    bool isSignedIn() const override { return signedIn_; }
    void signIn(DoneCallback done) override;
    void signOut() override { signedIn_ = false; }
    std::string playerId() const override { return playerId_; }
    std::string playerName() const override { return playerName_; }

    // Row counts go up to the server's limit of 100.
    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    ScoresCallback done) override;
    void reportScore(const std::string& leaderboardId, long long score, DoneCallback done) override;
    void reportProgress(const std::string& achievementId, double progress, DoneCallback done) override;

    void showLeaderboardUI() override { requestScreen("leaderboard"); }
    void showAchievementsUI() override { requestScreen("achievements"); }
    std::string requestedScreen() const override { return requestedScreen_; }
    void clearRequestedScreen() override { requestedScreen_.clear(); }

    void poll() override;

    // What the server has acknowledged in this session: the player's bests and progress.
    std::vector<StoredScore> scoresSnapshot() const override;
    std::vector<AchievementState> achievementsSnapshot() const override;

private:
    enum class ReportKind { Score, Progress };
    struct Report {
        ReportKind kind = ReportKind::Score;
        std::string id;  // leaderboard or achievement
        double value = 0;
        std::vector<DoneCallback> waiting;  // this session's callers, not kept in the profile
        std::uint64_t serial = 0;           // names it in this session
        bool awaitingReplay = false;        // a score reported while its run was recorded
        std::string replay;                 // the run's recordings: a JSON array of base64 texts, or ""
        std::string replayFile;             // the file in the replay folder that keeps it, or ""

        bool withRun() const { return awaitingReplay || !replay.empty(); }
    };

    void answer(DoneCallback done, bool ok);
    void requestScreen(const std::string& screen);
    HttpFields bearer() const;
    RequestId send(HttpRequest request, std::function<void(const HttpResponse&)> handle);

    void createPlayer(const std::string& name);
    void finishSignIn(bool ok);
    void forgetPlayer();

    void listed(const ScoreList& list);
    void askAfterReports();
    void queueReport(ReportKind kind, const std::string& id, double value, DoneCallback done);
    Report& reportFor(ReportKind kind, const std::string& id, double value, bool forRun);
    void sendNext();
    std::vector<Report>::iterator sending();
    void reportAnswered(const HttpResponse& response);
    void answerWaiting(Report& report, bool ok);
    void loadQueue();
    void saveQueue();
    // Keeps the replay in a file of the folder and answers its name ("" when there is no folder).
    std::string keepReplay(const std::string& replay);
    std::string keptReplay(const std::string& file) const;  // "" when it cannot be read
    void dropReplay(const Report& report);
    void removeStrayReplays();

    HttpClient& http_;
    ProfileStore& profile_;
    Log& log_;
    Options options_;
    Clock clock_;
    NamePrompt namePrompt_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // for the name prompt's late answer

    bool signedIn_ = false;
    bool reachable_ = true;
    std::string token_;
    std::string playerId_;
    std::string playerName_;
    bool signingIn_ = false;
    std::vector<DoneCallback> signInWaiting_;

    std::vector<Report> queue_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t sendingSerial_ = 0;  // the report on its way, 0 for none
    double retryAt_ = 0;               // no sending before this time after a failure
    std::function<bool()> runRecording_;
    std::vector<std::string> currentRun_;  // the recordings of the run played last
    std::uint64_t nextReplayFile_ = 1;

    std::map<std::string, long long> confirmedScores_;
    std::map<std::string, long long> beingChecked_;  // scores the server keeps pending, by leaderboard
    bool askingReports_ = false;                     // the player's reports asked for, no answer yet
    std::map<std::string, double> confirmedProgress_;
    std::string requestedScreen_;
    std::vector<std::function<void()>> answers_;
    std::set<RequestId> requests_;
};

}  // namespace gloom

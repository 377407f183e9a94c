#pragma once
// The online scores client behind one interface: sign-in, leaderboard queries, score and achievement
// reports, and the leaderboard and achievements screens. Every answer is queued and handed out by
// poll(), called once per frame on the main thread, never inside the call that asked for it. Nothing
// here fails when the player is signed out: queries answer empty and reports answer false.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gloom {

enum class LeaderboardStart { TopScores, PlayerCentered };

struct ScoreEntry {
    int rank = 0;  // 1 for the best; equal scores share a rank
    std::string playerId;
    std::string playerName;
    long long score = 0;
    bool isPlayer = false;  // the signed-in local player
    bool operator==(const ScoreEntry&) const = default;
};

struct ScoreList {
    bool valid = false;  // false when signed out or when the query failed
    std::string leaderboardId;
    std::vector<ScoreEntry> scores;         // best first
    std::optional<ScoreEntry> playerScore;  // the local player's own entry, if the player has one
};

struct StoredScore {
    std::string leaderboardId;
    std::string playerId;
    std::string playerName;
    long long score = 0;
    bool operator==(const StoredScore&) const = default;
};

struct AchievementState {
    std::string id;
    double progress = 0;  // 0..100
    bool unlocked = false;
    bool operator==(const AchievementState&) const = default;
};

// Where the scores a client reports end up, for what the game tells the player about them.
enum class ScoresHome { None, ThisDevice, Online };

class GameServices {
public:
    using DoneCallback = std::function<void(bool)>;
    using ScoresCallback = std::function<void(const ScoreList&)>;

    virtual ~GameServices() = default;

    virtual bool isSignedIn() const = 0;
    virtual void signIn(DoneCallback done) = 0;
    virtual void signOut() = 0;
    virtual std::string playerId() const = 0;
    virtual std::string playerName() const = 0;

    virtual void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                            ScoresCallback done) = 0;
    // Keeps the player's best: a lower report does not lower the stored score.
    virtual void reportScore(const std::string& leaderboardId, long long score, DoneCallback done) = 0;
    // Progress in 0..100; 100 unlocks. Keeps the highest progress reported.
    virtual void reportProgress(const std::string& achievementId, double progress, DoneCallback done) = 0;

    // Asks for the service's own screen. A client without screens of its own records the request in
    // requestedScreen() ("leaderboard" or "achievements") for the game to open its in-game screen.
    virtual void showLeaderboardUI() = 0;
    virtual void showAchievementsUI() = 0;
    virtual std::string requestedScreen() const = 0;  // "" when none is waiting
    virtual void clearRequestedScreen() = 0;

    virtual void poll() = 0;

    // Where reported scores go; whether the last exchange with the service went through (an online
    // client that cannot reach its server: false); reports kept to be sent later.
    virtual ScoresHome scoresHome() const { return ScoresHome::None; }
    virtual bool reachable() const { return true; }
    virtual std::size_t queuedReports() const { return 0; }
    // The best score reported on the leaderboard that it does not list yet: waiting to be sent, or sent
    // and being checked by the service; 0 for none.
    virtual long long scoreAwaitingCheck(const std::string& leaderboardId) const {
        (void)leaderboardId;
        return 0;
    }

    // Everything stored, for reports: scores by leaderboard then best first, achievements by id.
    virtual std::vector<StoredScore> scoresSnapshot() const = 0;
    virtual std::vector<AchievementState> achievementsSnapshot() const = 0;
};

}  // namespace gloom

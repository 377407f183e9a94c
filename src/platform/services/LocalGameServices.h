/*
 * Serves the whole game services interface from a local database, without any network. Calls that
 * take a callback push a closure onto queue_, and poll() runs what has gathered there, so the
 * owner must keep calling it for answers to arrive. Screen requests are only remembered as a name
 * until clearRequestedScreen().
 */
#pragma once
// The game-services client kept on this device: one local player, scores and achievements in SQLite
// tables of its own file. Only scores actually reported are listed.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"
#include "platform/services/SqliteDatabase.h"

namespace gloom {

class Log;

class LocalGameServices : public GameServices {
public:
    struct Options {
        std::string playerId = "local";
        std::string playerName = "You";
        bool signInSucceeds = true;  // false: every sign-in answers false (for tests)
    };

    // "" or ":memory:" keeps everything in memory. A damaged file is moved aside, like the profile.
    LocalGameServices(const std::string& path, Log& log, Options options);
    // A separate constructor, because a default argument of Options{} would need the nested
    // struct's member initializers before the enclosing class is complete.
    LocalGameServices(const std::string& path, Log& log) : LocalGameServices(path, log, Options{}) {}
    ~LocalGameServices() override;
    LocalGameServices(const LocalGameServices&) = delete;
    LocalGameServices& operator=(const LocalGameServices&) = delete;

    bool isSignedIn() const override { return signedIn_; }
    void signIn(DoneCallback done) override;
    // Takes effect at once, unlike signIn(); answers already queued are still delivered.
    void signOut() override { signedIn_ = false; }
    std::string playerId() const override { return options_.playerId; }
    std::string playerName() const override { return options_.playerName; }

    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    ScoresCallback done) override;
    void reportScore(const std::string& leaderboardId, long long score, DoneCallback done) override;
    void reportProgress(const std::string& achievementId, double progress, DoneCallback done) override;

    void showLeaderboardUI() override { requestScreen("leaderboard"); }
    void showAchievementsUI() override { requestScreen("achievements"); }
    std::string requestedScreen() const override { return requestedScreen_; }
    void clearRequestedScreen() override { requestedScreen_.clear(); }

    void poll() override;
    ScoresHome scoresHome() const override { return ScoresHome::ThisDevice; }

    std::vector<StoredScore> scoresSnapshot() const override;
    std::vector<AchievementState> achievementsSnapshot() const override;

    // Read when a queued sign-in is answered, so it also affects one already waiting, but not a
    // player who is signed in.
    void setSignInSucceeds(bool succeeds) { options_.signInSucceeds = succeeds; }
    bool inMemory() const { return inMemory_; }
    std::size_t queued() const { return queue_.size(); }

private:
    SqliteSetup setUp(SqliteDatabase& db);
    // Closures may capture `this`, since the queue is a member and is destroyed with the object.
    void queue(std::function<void()> answer) { queue_.push_back(std::move(answer)); }
    void requestScreen(const std::string& screen);
    ScoreList query(const std::string& leaderboardId, LeaderboardStart start, int rowCount);
    bool storeScore(const std::string& leaderboardId, long long score);
    bool storeProgress(const std::string& achievementId, double progress);

    Log& log_;
    Options options_;
    bool signedIn_ = false;
    bool inMemory_ = true;
    std::string requestedScreen_;
    std::vector<std::function<void()>> queue_;
    // May be null, so each use tests it first: queries then answer an invalid list, reports false
    // and snapshots nothing.
    std::unique_ptr<SqliteDatabase> db_;
    // Destroyed before the connection they belong to.
    mutable SqliteStatement selectScores_;
    // Mutable because stepping and resetting change it inside a const snapshot.
    mutable SqliteStatement selectAllScores_;
    SqliteStatement upsertScore_;
    mutable SqliteStatement selectAchievements_;
    SqliteStatement upsertAchievement_;
};

}  // namespace gloom

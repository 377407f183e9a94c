/*
 * Wraps another game services object and hands each call, with its arguments and callback,
 * straight to it. The only state is a reference to the inner services, so sign-in, stored scores
 * and queued answers all live there. Callbacks are moved along unchanged, and the inner services
 * run them when poll() is passed on.
 */
#pragma once
// Game services that pass every call on to other game services: the base of a client that watches or
// changes a few of the calls (it overrides those) and leaves the rest as the inner services answer.

#include <string>
#include <utility>
#include <vector>

#include "platform/services/GameServices.h"

namespace gloom {

class ForwardingGameServices : public GameServices {
public:
    // Keeps a reference and owns nothing: the inner services must outlive this object.
    explicit ForwardingGameServices(GameServices& inner) : inner_(inner) {}

    bool isSignedIn() const override { return inner_.isSignedIn(); }
    void signIn(DoneCallback done) override { inner_.signIn(std::move(done)); }
    void signOut() override { inner_.signOut(); }
    std::string playerId() const override { return inner_.playerId(); }
    std::string playerName() const override { return inner_.playerName(); }
    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    ScoresCallback done) override {
        inner_.loadScores(leaderboardId, start, rowCount, std::move(done));
    }
    void reportScore(const std::string& leaderboardId, long long score, DoneCallback done) override {
        inner_.reportScore(leaderboardId, score, std::move(done));
    }
    void reportProgress(const std::string& achievementId, double progress, DoneCallback done) override {
        inner_.reportProgress(achievementId, progress, std::move(done));
    }
    void showLeaderboardUI() override { inner_.showLeaderboardUI(); }
    void showAchievementsUI() override { inner_.showAchievementsUI(); }
    std::string requestedScreen() const override { return inner_.requestedScreen(); }
    void clearRequestedScreen() override { inner_.clearRequestedScreen(); }
    // An override has to call the inner poll() too, or the answers queued there are never handed
    // out.
    void poll() override { inner_.poll(); }
    // This and the next three have defaults in GameServices, so leaving one out would still
    // compile but answer None, true or 0 in place of the inner value.
    ScoresHome scoresHome() const override { return inner_.scoresHome(); }
    bool reachable() const override { return inner_.reachable(); }
    std::size_t queuedReports() const override { return inner_.queuedReports(); }
    long long scoreAwaitingCheck(const std::string& leaderboardId) const override {
        return inner_.scoreAwaitingCheck(leaderboardId);
    }
    std::vector<StoredScore> scoresSnapshot() const override { return inner_.scoresSnapshot(); }
    std::vector<AchievementState> achievementsSnapshot() const override { return inner_.achievementsSnapshot(); }

protected:
    GameServices& inner() const { return inner_; }

private:
    GameServices& inner_;
};

}  // namespace gloom

#pragma once
// The game services a replay is played with, as the checker sees them: every call goes on to the
// replay's own services, and every score report the game makes is noted on the way, whatever the
// recorded answer was. The score the game reports is the one the checker compares with the claim, so
// the server and the game compute it with the same code.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/GameServices.h"

namespace gloom::server {

class ReportedScores final : public GameServices {
public:
    explicit ReportedScores(GameServices& inner) : inner_(inner) {}

    // The last score reported on the board, if any.
    std::optional<long long> on(const std::string& board) const;
    std::size_t count() const { return reports_.size(); }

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
        reports_.emplace_back(leaderboardId, score);
        inner_.reportScore(leaderboardId, score, std::move(done));
    }
    void reportProgress(const std::string& achievementId, double progress, DoneCallback done) override {
        inner_.reportProgress(achievementId, progress, std::move(done));
    }
    void showLeaderboardUI() override { inner_.showLeaderboardUI(); }
    void showAchievementsUI() override { inner_.showAchievementsUI(); }
    std::string requestedScreen() const override { return inner_.requestedScreen(); }
    void clearRequestedScreen() override { inner_.clearRequestedScreen(); }
    void poll() override { inner_.poll(); }
    std::vector<StoredScore> scoresSnapshot() const override { return inner_.scoresSnapshot(); }
    std::vector<AchievementState> achievementsSnapshot() const override { return inner_.achievementsSnapshot(); }

private:
    GameServices& inner_;
    std::vector<std::pair<std::string, long long>> reports_;
};

}  // namespace gloom::server

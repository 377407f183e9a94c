#pragma once
// The game services while play is recorded: every call goes to the real client; every answer is
// written into the recording (with what the services then said of the player) in the frame the game
// receives it.

#include "platform/services/GameServices.h"

namespace gloom {

class ReplayRecorder;

class RecordingGameServices final : public GameServices {
public:
    RecordingGameServices(GameServices& inner, ReplayRecorder& recorder) : inner_(inner), recorder_(recorder) {}

    bool isSignedIn() const override { return inner_.isSignedIn(); }
    void signIn(DoneCallback done) override;
    void signOut() override { inner_.signOut(); }
    std::string playerId() const override { return inner_.playerId(); }
    std::string playerName() const override { return inner_.playerName(); }
    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    ScoresCallback done) override;
    void reportScore(const std::string& leaderboardId, long long score, DoneCallback done) override;
    void reportProgress(const std::string& achievementId, double progress, DoneCallback done) override;
    void showLeaderboardUI() override { inner_.showLeaderboardUI(); }
    void showAchievementsUI() override { inner_.showAchievementsUI(); }
    std::string requestedScreen() const override { return inner_.requestedScreen(); }
    void clearRequestedScreen() override { inner_.clearRequestedScreen(); }
    void poll() override { inner_.poll(); }
    std::vector<StoredScore> scoresSnapshot() const override { return inner_.scoresSnapshot(); }
    std::vector<AchievementState> achievementsSnapshot() const override { return inner_.achievementsSnapshot(); }
    ScoresHome scoresHome() const override { return inner_.scoresHome(); }
    bool reachable() const override { return inner_.reachable(); }
    std::size_t queuedReports() const override { return inner_.queuedReports(); }
    long long scoreAwaitingCheck(const std::string& leaderboardId) const override {
        return inner_.scoreAwaitingCheck(leaderboardId);
    }

private:
    DoneCallback recordedDone(DoneCallback done);

    GameServices& inner_;
    ReplayRecorder& recorder_;
};

}  // namespace gloom

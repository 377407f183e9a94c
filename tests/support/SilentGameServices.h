#pragma once
// For tests: game services that do nothing and answer nothing, signed out, with nothing stored. A test
// client derives from it and overrides only the calls its test is about.

#include <string>
#include <vector>

#include "platform/services/GameServices.h"

namespace gloom::test {

class SilentGameServices : public GameServices {
public:
    bool isSignedIn() const override { return false; }
    void signIn(DoneCallback) override {}
    void signOut() override {}
    std::string playerId() const override { return {}; }
    std::string playerName() const override { return {}; }
    void loadScores(const std::string&, LeaderboardStart, int, ScoresCallback) override {}
    void reportScore(const std::string&, long long, DoneCallback) override {}
    void reportProgress(const std::string&, double, DoneCallback) override {}
    void showLeaderboardUI() override {}
    void showAchievementsUI() override {}
    std::string requestedScreen() const override { return {}; }
    void clearRequestedScreen() override {}
    void poll() override {}
    std::vector<StoredScore> scoresSnapshot() const override { return {}; }
    std::vector<AchievementState> achievementsSnapshot() const override { return {}; }
};

}  // namespace gloom::test

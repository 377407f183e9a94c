#pragma once
// The game services a replay plays with: nothing leaves the game; what the services say of the player
// starts as the recording found it and changes as the recorded answers arrive, each handed to the call
// that made the request, in the frame the recorded game received it. The screen requests behave like
// the local services' (recorded for the game's own screens); reports are kept for the headless report.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/replay/ServicesAnswer.h"
#include "platform/services/GameServices.h"

namespace gloom {

class ReplayGameServices final : public GameServices {
public:
    explicit ReplayGameServices(ServicesPlayer start) : player_(std::move(start)) {}

    bool isSignedIn() const override { return player_.signedIn; }
    void signIn(DoneCallback done) override { waitDone(std::move(done)); }
    void signOut() override { player_.signedIn = false; }
    std::string playerId() const override { return player_.id; }
    std::string playerName() const override { return player_.name; }
    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    ScoresCallback done) override;
    void reportScore(const std::string& leaderboardId, long long score, DoneCallback done) override;
    void reportProgress(const std::string& achievementId, double progress, DoneCallback done) override;
    void showLeaderboardUI() override { requested_ = "leaderboard"; }
    void showAchievementsUI() override { requested_ = "achievements"; }
    std::string requestedScreen() const override { return requested_; }
    void clearRequestedScreen() override { requested_.clear(); }
    void poll() override;
    std::vector<StoredScore> scoresSnapshot() const override { return scores_; }
    std::vector<AchievementState> achievementsSnapshot() const override { return achievements_; }

    // The recorded answer to request `number`, delivered at the next poll.
    void answer(std::uint32_t number, const std::string& text) { arrived_.emplace_back(number, text); }

private:
    using Waiting = std::function<void(const ServicesAnswer&)>;
    void waitDone(DoneCallback done);
    void wait(Waiting w) { waiting_[next_++] = std::move(w); }

    ServicesPlayer player_;
    std::string requested_;
    std::uint32_t next_ = 0;
    std::map<std::uint32_t, Waiting> waiting_;
    std::vector<std::pair<std::uint32_t, std::string>> arrived_;
    std::vector<StoredScore> scores_;
    std::vector<AchievementState> achievements_;
};

}  // namespace gloom

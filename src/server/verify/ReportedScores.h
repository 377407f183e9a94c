#pragma once
// The game services a replay is played with, as the checker sees them: every call goes on to the
// replay's own services, and every score report the game makes is noted on the way, whatever the
// recorded answer was. The score the game reports is the one the checker compares with the claim, so
// the server and the game compute it with the same code.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/ForwardingGameServices.h"

namespace gloom::server {

class ReportedScores final : public ForwardingGameServices {
public:
    explicit ReportedScores(GameServices& inner) : ForwardingGameServices(inner) {}

    // The last score reported on the board, if any.
    std::optional<long long> on(const std::string& board) const;
    std::size_t count() const { return reports_.size(); }

    void reportScore(const std::string& leaderboardId, long long score, DoneCallback done) override {
        reports_.emplace_back(leaderboardId, score);
        ForwardingGameServices::reportScore(leaderboardId, score, std::move(done));
    }

private:
    std::vector<std::pair<std::string, long long>> reports_;
};

}  // namespace gloom::server

#pragma once
// The game services while play is recorded: every call goes to the real client; every answer is
// written into the recording (with what the services then said of the player) in the frame the game
// receives it.

#include "platform/services/ForwardingGameServices.h"

namespace gloom {

class ReplayRecorder;

class RecordingGameServices final : public ForwardingGameServices {
public:
    RecordingGameServices(GameServices& inner, ReplayRecorder& recorder)
        : ForwardingGameServices(inner), recorder_(recorder) {}

    void signIn(DoneCallback done) override;
    void loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    ScoresCallback done) override;
    void reportScore(const std::string& leaderboardId, long long score, DoneCallback done) override;
    void reportProgress(const std::string& achievementId, double progress, DoneCallback done) override;

private:
    DoneCallback recordedDone(DoneCallback done);

    ReplayRecorder& recorder_;
};

}  // namespace gloom

/*
 * Wraps each callback so that the answer is written to the recorder before the game's own callback
 * sees it. Sign-in and the two reports share recordedDone for their yes-or-no answers; loadScores
 * has its own wrapper because its answer also carries a list of scores.
 */
#include "platform/replay/RecordingGameServices.h"

#include "platform/replay/ReplayRecorder.h"
#include "platform/replay/ServicesAnswer.h"

namespace gloom {

GameServices::DoneCallback RecordingGameServices::recordedDone(DoneCallback done) {
    // Number and generation are taken when the request is made, not when its answer comes, so
    // answers arriving out of order still carry their own request's number.
    const std::uint32_t number = recorder_.requestNumber("services");
    const std::uint64_t generation = recorder_.generation();
    return [this, number, generation, done = std::move(done)](bool ok) {
        ServicesAnswer answer;
        // The player is read when the answer comes, not when the request was made.
        answer.player = playerOf(inner());
        answer.ok = ok;
        recorder_.recordAnswer(generation, "services", number, answer.toText());
        if (done) done(ok);
    };
}

void RecordingGameServices::signIn(DoneCallback done) {
    inner().signIn(recordedDone(std::move(done)));
}

void RecordingGameServices::loadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                       ScoresCallback done) {
    const std::uint32_t number = recorder_.requestNumber("services");
    const std::uint64_t generation = recorder_.generation();
    inner().loadScores(leaderboardId, start, rowCount,
                       [this, number, generation, done = std::move(done)](const ScoreList& list) {
                           ServicesAnswer answer;
                           answer.player = playerOf(inner());
                           answer.ok = list.valid;
                           answer.scores = list;
                           recorder_.recordAnswer(generation, "services", number, answer.toText());
                           // The answer is recorded even when the caller passed no callback.
                           if (done) done(list);
                       });
}

void RecordingGameServices::reportScore(const std::string& leaderboardId, long long score, DoneCallback done) {
    inner().reportScore(leaderboardId, score, recordedDone(std::move(done)));
}

void RecordingGameServices::reportProgress(const std::string& achievementId, double progress, DoneCallback done) {
    inner().reportProgress(achievementId, progress, recordedDone(std::move(done)));
}

}  // namespace gloom

/*
 * Each request stores a callback under the next running number, and poll() later runs the one
 * whose number a recorded answer carries. Numbers come from call order alone, so requests match
 * their answers only when made in the recorded order. Successful reports also update the lists
 * that the snapshots return.
 */
#include "platform/replay/ReplayGameServices.h"

#include <algorithm>

namespace gloom {

void ReplayGameServices::waitDone(DoneCallback done) {
    wait([done = std::move(done)](const ServicesAnswer& a) {
        if (done) done(a.ok);
    });
}

void ReplayGameServices::loadScores(const std::string& leaderboardId, LeaderboardStart, int, ScoresCallback done) {
    wait([leaderboardId, done = std::move(done)](const ServicesAnswer& a) {
        ScoreList list = a.scores.value_or(ScoreList{});
        // An answer that names no leaderboard, or holds no list, still reaches the caller under
        // the id it asked for.
        if (list.leaderboardId.empty()) list.leaderboardId = leaderboardId;
        if (done) done(list);
    });
}

void ReplayGameServices::reportScore(const std::string& leaderboardId, long long score, DoneCallback done) {
    wait([this, leaderboardId, score, done = std::move(done)](const ServicesAnswer& a) {
        if (a.ok) {
            auto it = std::find_if(scores_.begin(), scores_.end(),
                                   [&](const StoredScore& s) { return s.leaderboardId == leaderboardId; });
            if (it == scores_.end()) {
                scores_.push_back({leaderboardId, player_.id, player_.name, score});
            } else {
                // A later, lower score changes nothing: 500 followed by 300 stays 500.
                it->score = std::max(it->score, score);
            }
        }
        if (done) done(a.ok);
    });
}

void ReplayGameServices::reportProgress(const std::string& achievementId, double progress, DoneCallback done) {
    wait([this, achievementId, progress, done = std::move(done)](const ServicesAnswer& a) {
        if (a.ok) {
            auto it = std::find_if(achievements_.begin(), achievements_.end(),
                                   [&](const AchievementState& s) { return s.id == achievementId; });
            const double kept = std::clamp(progress, 0.0, 100.0);
            if (it == achievements_.end()) {
                achievements_.push_back({achievementId, kept, kept >= 100});
            } else {
                // Progress never falls: 60 then 40 stays 60, while 130 was clamped to 100 and
                // unlocks.
                it->progress = std::max(it->progress, kept);
                it->unlocked = it->progress >= 100;
            }
        }
        if (done) done(a.ok);
    });
}

void ReplayGameServices::poll() {
    std::vector<std::pair<std::uint32_t, std::string>> now;
    // Answers that arrive while callbacks run go into the emptied list and wait for the next poll.
    now.swap(arrived_);
    for (auto& [number, text] : now) {
        const ServicesAnswer a = ServicesAnswer::fromText(text);
        // Updated before the lookup, so the callback sees the new player, and an answer nobody
        // waits for still counts.
        player_ = a.player;
        auto it = waiting_.find(number);
        if (it == waiting_.end()) continue;
        Waiting w = std::move(it->second);
        waiting_.erase(it);
        w(a);
    }
}

}  // namespace gloom

#pragma once
// The score reports that come with the replay of their run, on a server that verifies scores, and the
// player's own list of what came of them. A report is answered at once:
//   - 202 {"board", "score", "report", "status": "pending", "best", "rank"} when it waits to be played
//     ("best" and "rank" are the player's verified ones until then);
//   - 200 with the same fields and the stored "status" (and "reason") when this run was sent before;
//   - 422 {"error", "status": "refused"} when a quick look refuses the replay (not a replay, another
//     version, another player's run, a run that does not start from the beginning...), 409 when another
//     player sent this run before, each with a log line giving the reason;
//   - 400 for a "replay" that is not 1 to N recordings in base64, 413 past the replay's size limit, 503
//     with Retry-After while the queue is full.
// The player's list: {"reports": [{"report", "board", "score", "status", "reason"}]}, newest first.

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "server/RunChecker.h"
#include "server/ServerLog.h"
#include "server/ServerSettings.h"
#include "server/VerificationQueue.h"
#include "server/store/Store.h"

namespace gloom::server {

class ReplayReports {
public:
    static constexpr int kListed = 20;       // reports in the player's list
    static constexpr int kRetrySeconds = 60;  // after a full queue

    ReplayReports(Store& store, const ServerSettings& settings, ServerLog& log, const RunChecker& checker,
                  VerificationQueue& queue);

    void report(const Player& player, const ScoreClaim& claim, const nlohmann::json& replay, httplib::Response& res);
    void list(const Player& player, httplib::Response& res);

private:
    // The recordings in base64 and their bytes, or none after answering 400 or 413.
    bool readReplay(const nlohmann::json& replay, std::vector<std::string>& encoded, std::vector<std::string>& bytes,
                    httplib::Response& res) const;
    void refuse(int status, const ScoreClaim& claim, const std::string& reason, httplib::Response& res);
    nlohmann::json answer(const Player& player, const ScoreReport& report);

    Store& store_;
    const ServerSettings& settings_;
    ServerLog& log_;
    const RunChecker& checker_;
    VerificationQueue& queue_;
};

}  // namespace gloom::server

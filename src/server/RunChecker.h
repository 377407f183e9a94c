#pragma once
// What the server asks of the replay sent with a score: the recordings of the run that reached it, in
// order (one, or more when the run was taken up again after a revival). Two steps:
//   - inspect(), while the report is answered: a file that is not a replay, one of another version of the
//     game, of another player, or of a run that does not start as runs start is refused at once; a good
//     one is named by a hash of what was played (the same run sent again has the same hash);
//   - verify(), on a VerificationQueue's worker: plays the run and accepts the score only when the
//     game, playing it, reports that very score on that board; it gives up, with no verdict, soon after
//     `stopping` turns true (the server is stopping: the report stays pending).
// The game's own checker is server/verify's GameRunChecker; both calls are safe from several threads.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/Store.h"

namespace gloom::server {

struct ScoreClaim {
    PlayerId player = 0;
    std::string board;
    std::int64_t score = 0;
};

struct Inspection {
    std::string refusal;  // why the replay cannot stand for the score; "" when it may be played
    std::string runHash;  // what was played, without who played it (hex)
};

struct Verdict {
    bool verified = false;
    std::string reason;  // why it was refused
};

class RunChecker {
public:
    virtual ~RunChecker() = default;

    virtual Inspection inspect(const std::vector<std::string>& parts, const ScoreClaim& claim) const = 0;
    virtual std::optional<Verdict> verify(const std::vector<std::string>& parts, const ScoreClaim& claim,
                                          const std::atomic<bool>& stopping) const = 0;
};

}  // namespace gloom::server

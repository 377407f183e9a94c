/*
 * Takes a reported score from request to queue: the recordings are decoded, inspected against the
 * claim, given a place in the queue, stored, and only then handed over to be played. A step that
 * fails answers the request itself and ends the work, so one reply is written per report. The
 * verdict on a new run is not awaited; the reply gives the status the store holds. The player's
 * list is read from the same store.
 */
#include "server/ReplayReports.h"

#include "platform/services/Base64.h"
#include "server/Replies.h"
#include "server/StoredReplay.h"

namespace gloom::server {

namespace {

using nlohmann::json;

std::string claimText(const ScoreClaim& claim) {
    return "the score " + std::to_string(claim.score) + " of player " + std::to_string(claim.player) + " on " +
           claim.board;
}

}  // namespace

ReplayReports::ReplayReports(Store& store, const ServerSettings& settings, ServerLog& log, const RunChecker& checker,
                             VerificationQueue& queue)
    : store_(store), settings_(settings), log_(log), checker_(checker), queue_(queue) {}

// Fills both lists in step, so encoded[i] and bytes[i] are the same recording. On false the reply
// is already written, and the lists may be partly filled.
bool ReplayReports::readReplay(const json& replay, std::vector<std::string>& encoded, std::vector<std::string>& bytes,
                               httplib::Response& res) const {
    // The body's limit already holds the text to the replay's size in base64.
    const std::size_t most = settings_.verify.recordings;
    std::size_t size = 0;
    if (replay.is_array() && !replay.empty() && replay.size() <= most) {
        for (const json& recording : replay) {
            std::optional<std::string> decoded =
                recording.is_string() ? base64Decode(recording.get_ref<const std::string&>()) : std::nullopt;
            // Stopping early leaves fewer entries than the replay has, which the count check after
            // the loop turns into a 400.
            if (!decoded) break;
            size += decoded->size();
            encoded.push_back(recording.get<std::string>());
            bytes.push_back(std::move(*decoded));
        }
    }
    if (bytes.empty() || bytes.size() != replay.size()) {
        replyError(res, 400, "\"replay\" must be 1 to " + std::to_string(most) + " recordings in base64");
        return false;
    }
    if (size > settings_.maxReplay) {
        replyError(res, 413, "the replay is larger than " + std::to_string(settings_.maxReplay) + " bytes");
        return false;
    }
    return true;
}

void ReplayReports::refuse(int status, const ScoreClaim& claim, const std::string& reason, httplib::Response& res) {
    log_.line("refused " + claimText(claim) + ": " + reason);
    replyJson(res, status, {{"error", "the replay was refused: " + reason}, {"status", "refused"}});
}

json ReplayReports::answer(const Player& player, const ScoreReport& report) {
    // Asked for the player's own standing; a player with no entry on the board gets best 0 and
    // rank 0.
    const BoardView mine = store_.top(report.board, 1, player.id);
    json body = {{"board", report.board},
                 {"score", report.score},
                 {"report", report.id},
                 {"status", statusName(report.status)},
                 {"best", mine.viewer ? mine.viewer->score : 0},
                 {"rank", mine.viewer ? mine.viewer->rank : 0}};
    if (report.status == ReportStatus::Refused) body["reason"] = report.reason;
    return body;
}

void ReplayReports::report(const Player& player, const ScoreClaim& claim, const json& replay, httplib::Response& res) {
    std::vector<std::string> encoded;
    std::vector<std::string> bytes;
    if (!readReplay(replay, encoded, bytes, res)) return;
    const Inspection inspection = checker_.inspect(bytes, claim);
    if (!inspection.refusal.empty()) {
        refuse(422, claim, inspection.refusal, res);
        return;
    }
    // The place is taken before the report is stored, so a full queue ends in 503 with nothing
    // stored. The other way round, a report could be stored with no place waiting for it.
    VerificationQueue::Place place = queue_.reserve(player.id);
    if (!place) {
        res.set_header("Retry-After", std::to_string(kRetrySeconds));
        replyError(res, 503, "too many replays wait to be played; try again later");
        return;
    }
    // The run's hash lets the store recognise a run it already has; added is then false and report
    // is the earlier one.
    const AddedReport added = store_.addReport(player, claim.board, claim.score, inspection.runHash, storedReplay(encoded));
    if (!added.added) {
        if (added.report.player != player.id) {
            refuse(409, claim, "another player sent this run before", res);
            return;
        }
        // The player's own run sent again: it is not queued a second time, and the reply shows how
        // the first one stands.
        replyJson(res, 200, answer(player, added.report));
        return;
    }
    queue_.add(std::move(place), added.report);
    replyJson(res, 202, answer(player, added.report));
}

void ReplayReports::list(const Player& player, httplib::Response& res) {
    json reports = json::array();
    for (const ScoreReport& r : store_.playerReports(player.id, kListed)) {
        json row = {{"report", r.id}, {"board", r.board}, {"score", r.score}, {"status", statusName(r.status)}};
        if (r.status == ReportStatus::Refused) row["reason"] = r.reason;
        reports.push_back(std::move(row));
    }
    replyJson(res, 200, {{"reports", std::move(reports)}});
}

}  // namespace gloom::server

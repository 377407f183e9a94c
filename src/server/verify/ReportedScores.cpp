/*
 * Searches the noted reports from the newest back, so a later score on a board hides earlier ones.
 */
#include "server/verify/ReportedScores.h"

namespace gloom::server {

std::optional<long long> ReportedScores::on(const std::string& board) const {
    for (auto it = reports_.rbegin(); it != reports_.rend(); ++it) {
        if (it->first == board) return it->second;
    }
    return std::nullopt;
}

}  // namespace gloom::server

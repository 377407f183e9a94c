/*
 * A mutex-guarded map from token hash to player id; a miss answers nothing and leaves the lookup
 * to the caller.
 */
#include "server/store/TokenCache.h"

namespace gloom::server {

std::optional<PlayerId> TokenCache::find(const std::string& tokenHash) const {
    std::lock_guard lock(mutex_);
    const auto it = players_.find(tokenHash);
    if (it == players_.end()) return std::nullopt;
    return it->second;
}

void TokenCache::remember(const std::string& tokenHash, PlayerId player) {
    std::lock_guard lock(mutex_);
    // Tested before the insert, so the map never holds more than `most_` entries unless `most_` is
    // 0.
    if (players_.size() >= most_) players_.clear();
    players_[tokenHash] = player;
}

}  // namespace gloom::server

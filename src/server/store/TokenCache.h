#pragma once
// Which player a token's hash belongs to, remembered after the first lookup: a token never changes its
// player, so the answer stays true. Only tokens the database knew are kept, up to a number; past it the
// cache starts afresh. Safe from many threads.

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "server/store/Store.h"

namespace gloom::server {

class TokenCache {
public:
    explicit TokenCache(std::size_t most) : most_(most) {}

    std::optional<PlayerId> find(const std::string& tokenHash) const;
    void remember(const std::string& tokenHash, PlayerId player);

private:
    std::size_t most_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, PlayerId> players_;
};

}  // namespace gloom::server

#pragma once
// The quest feed the game downloads: a quest file (JSON with its list under "kiva") read once at start.

#include <string>

namespace gloom::server {

class QuestFeed {
public:
    // Reads and checks the file; throws std::runtime_error saying what is wrong with it.
    static QuestFeed load(const std::string& path);

    const std::string& body() const { return body_; }  // served as it is in the file
    std::size_t quests() const { return quests_; }

private:
    std::string body_;
    std::size_t quests_ = 0;
};

}  // namespace gloom::server

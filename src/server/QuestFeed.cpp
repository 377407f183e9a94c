/*
 * Reads the quest file into memory and checks its shape once, so a bad file ends loading with an
 * exception. The parsed JSON serves only to check and count; the text itself is what is kept.
 */
#include "server/QuestFeed.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace gloom::server {

QuestFeed QuestFeed::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("the quest file " + path + " cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    QuestFeed feed;
    feed.body_ = text.str();

    // The false turns parse exceptions off; bad JSON comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(feed.body_, nullptr, false);
    if (root.is_discarded()) throw std::runtime_error("the quest file " + path + " is not JSON");
    const auto list = root.is_object() ? root.find("kiva") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array())
        throw std::runtime_error("the quest file " + path + " has no quest list (\"kiva\")");
    for (const nlohmann::json& quest : *list) {
        // Each contains comes before its [], since a const json must not be indexed by a missing
        // key.
        const bool isQuest = quest.is_object() && quest.contains("title") && quest["title"].is_string() &&
                             quest.contains("obj") && quest["obj"].is_number();
        if (!isQuest)
            throw std::runtime_error("the quest file " + path + " holds an entry that is not a quest");
    }
    feed.quests_ = list->size();
    return feed;
}

}  // namespace gloom::server

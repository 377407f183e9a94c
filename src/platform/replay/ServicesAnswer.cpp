/*
 * Converts game services results to JSON text and back, so that a replay can hold them as plain
 * strings. Writing and reading go through paired helpers for a player and a score entry, and the
 * keys of each pair must stay the same. Reading starts from default values and fills in what the
 * text has, so a missing key leaves its default.
 */
#include "platform/replay/ServicesAnswer.h"

#include <nlohmann/json.hpp>

namespace gloom {

namespace {

using nlohmann::json;

// By default dump() throws on a string that is not valid UTF-8; with this handler the bad bytes
// become the replacement character and the text is still written.
constexpr auto kReplace = json::error_handler_t::replace;

json entryJson(const ScoreEntry& e) {
    return {{"rank", e.rank}, {"id", e.playerId}, {"name", e.playerName}, {"score", e.score}, {"me", e.isPlayer}};
}

ScoreEntry entryOf(const json& j) {
    ScoreEntry e;
    if (!j.is_object()) return e;
    e.rank = j.value("rank", 0);
    e.playerId = j.value("id", std::string());
    e.playerName = j.value("name", std::string());
    // The default's type picks the type read: 0LL reads a long long, where a plain 0 would read an
    // int, too small for 3000000000.
    e.score = j.value("score", 0LL);
    e.isPlayer = j.value("me", false);
    return e;
}

json playerJson(const ServicesPlayer& p) {
    return {{"signedIn", p.signedIn}, {"id", p.id}, {"name", p.name}};
}

ServicesPlayer playerOfJson(const json& j) {
    ServicesPlayer p;
    if (!j.is_object()) return p;
    p.signedIn = j.value("signedIn", false);
    p.id = j.value("id", std::string());
    p.name = j.value("name", std::string());
    return p;
}

}  // namespace

ServicesPlayer playerOf(const GameServices& services) {
    return {services.isSignedIn(), services.playerId(), services.playerName()};
}

std::string playerText(const ServicesPlayer& player) {
    return playerJson(player).dump(-1, ' ', false, kReplace);
}

ServicesPlayer playerFromText(const std::string& text) {
    return playerOfJson(json::parse(text, nullptr, false));
}

std::string ServicesAnswer::toText() const {
    json j = {{"player", playerJson(player)}, {"ok", ok}};
    // The key is written only for score queries, so its absence reads back as no list, distinct
    // from a list with no rows.
    if (scores) {
        json list = json::array();
        for (const ScoreEntry& e : scores->scores) list.push_back(entryJson(e));
        j["scores"] = {{"valid", scores->valid}, {"board", scores->leaderboardId}, {"rows", list}};
        if (scores->playerScore) j["scores"]["mine"] = entryJson(*scores->playerScore);
    }
    return j.dump(-1, ' ', false, kReplace);
}

ServicesAnswer ServicesAnswer::fromText(const std::string& text) {
    ServicesAnswer a;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so the default answer is returned.
    const json j = json::parse(text, nullptr, false);
    if (!j.is_object()) return a;
    a.player = playerOfJson(j.value("player", json::object()));
    a.ok = j.value("ok", false);
    if (const auto it = j.find("scores"); it != j.end() && it->is_object()) {
        ScoreList list;
        list.valid = it->value("valid", false);
        list.leaderboardId = it->value("board", std::string());
        if (const auto rows = it->find("rows"); rows != it->end() && rows->is_array()) {
            // A row that is not an object becomes a default entry, which keeps the number and
            // order of rows.
            for (const json& row : *rows) list.scores.push_back(entryOf(row));
        }
        if (const auto mine = it->find("mine"); mine != it->end()) list.playerScore = entryOf(*mine);
        a.scores = std::move(list);
    }
    return a;
}

}  // namespace gloom

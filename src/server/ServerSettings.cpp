/*
 * Turns the command line into settings. An optional first word picks the command; after it,
 * options are looked up in a table that maps a name to a function, which checks the value and
 * stores it. Help and the access log take no value and are handled before the table. Parsing stops
 * at the first problem and returns its text, while an empty string means success; settings read
 * before the problem stay changed.
 */
#include "server/ServerSettings.h"

#include <charconv>
#include <functional>
#include <map>

#include "platform/services/Base64.h"
#include "server/InputRules.h"

namespace gloom::server {

namespace {

// Takes the number only if the whole text is one: "12x" stops short of the end, and empty text, a
// leading space or a plus sign fails in from_chars. Both limits are themselves allowed. out is
// written last, so a refused value leaves the setting as it was.
template <class Number>
bool readNumber(const std::string& text, Number low, Number high, Number& out) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || value < low || value > high) return false;
    out = value;
    return true;
}

// Splits the text into host and port. The host is stored before the port is checked, so a false
// return can leave a new host behind; parse gives up on false.
bool readListen(const std::string& text, ServerSettings& settings) {
    std::string host;
    std::string port;
    if (!text.empty() && text.front() == '[') {  // [::1]:8765
        // Here "]:" is at 4, so the host is the 3 characters from 1, "::1" without its brackets,
        // and the port starts at 6.
        const std::size_t close = text.find("]:");
        if (close == std::string::npos) return false;
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const std::size_t colon = text.rfind(':');
        if (colon == std::string::npos) return false;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.empty()) return false;
    settings.host = host;
    return readNumber(port, 0, 65535, settings.port);
}

// Collects the ids in a local list and replaces the setting only when all are good, so a false
// return keeps the old boards. Their order is kept, which matters because the first is the one on
// the web page.
bool readBoards(const std::string& text, ServerSettings& settings) {
    std::vector<std::string> boards;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        const std::string id = text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // An empty id is no identifier, so "a,,b", "a," and an empty value all fail here.
        if (!isIdentifier(id)) return false;
        boards.push_back(id);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    settings.boards = std::move(boards);
    return true;
}

bool readTrust(const std::string& text, ServerSettings& settings) {
    if (text == "verified") settings.scores = ScoreTrust::Verified;
    else if (text == "trusted") settings.scores = ScoreTrust::Trusted;
    else return false;
    return true;
}

using Reader = std::function<bool(const std::string&, ServerSettings&)>;

// The table is built at the first call and shared by later ones. A reader returns false to refuse
// its value; the short text ones use the comma operator to store a value that is not empty and
// give true. Where readNumber is given its type, the int literals among the limits would not match
// the field's type in template deduction.
const std::map<std::string, Reader>& readers() {
    static const std::map<std::string, Reader> table = {
        {"--listen", readListen},
        {"--db", [](const std::string& v, ServerSettings& s) { return !v.empty() && (s.db = v, true); }},
        {"--quests", [](const std::string& v, ServerSettings& s) { return !v.empty() && (s.quests = v, true); }},
        {"--boards", readBoards},
        {"--max-body", [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 64, 1 << 20, s.maxBody); }},
        {"--max-name", [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 1, 64, s.maxName); }},
        {"--max-comment",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 0, 100000, s.maxComment); }},
        {"--max-score",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::int64_t>(v, 0, INT64_MAX, s.maxScore); }},
        {"--max-rows", [](const std::string& v, ServerSettings& s) { return readNumber(v, 1, 1000, s.maxRows); }},
        {"--player-rate", [](const std::string& v, ServerSettings& s) { return readNumber(v, 0.0, 1e9, s.playerRate); }},
        {"--address-rate", [](const std::string& v, ServerSettings& s) { return readNumber(v, 0.0, 1e9, s.addressRate); }},
        {"--threads", [](const std::string& v, ServerSettings& s) { return readNumber(v, 1, 4096, s.threads); }},
        {"--keep-alive", [](const std::string& v, ServerSettings& s) { return readNumber(v, 0, 3600, s.keepAliveSeconds); }},
        {"--sqlite-readers",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 1, 256, s.store.sqliteReaders); }},
        {"--sqlite-batch",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 1, 100000, s.store.sqliteBatch); }},
        {"--pg-connections",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 1, 256, s.store.postgresConnections); }},
        {"--scores", readTrust},
        {"--max-replay",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 1024, 64 << 20, s.maxReplay); }},
        {"--assets", [](const std::string& v, ServerSettings& s) { return !v.empty() && (s.verify.assets = v, true); }},
        {"--verify-workers", [](const std::string& v, ServerSettings& s) { return readNumber(v, 1, 256, s.verify.workers); }},
        {"--verify-queue",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 1, 1000000, s.verify.queue); }},
        {"--verify-per-player",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 1, 1000, s.verify.perPlayer); }},
        {"--verify-recordings",
         [](const std::string& v, ServerSettings& s) { return readNumber<std::size_t>(v, 1, 64, s.verify.recordings); }},
        {"--verify-frames",
         [](const std::string& v, ServerSettings& s) {
             return readNumber<std::uint64_t>(v, 1, 100000000, s.verify.frames);
         }},
        {"--verify-cpu",
         [](const std::string& v, ServerSettings& s) { return readNumber(v, 0.1, 3600.0, s.verify.cpuSeconds); }},
        {"--pg-sync-ms",
         [](const std::string& v, ServerSettings& s) {
             // Read into an int first because the setting is a duration; the range is 10 ms to 10
             // minutes.
             int ms = 0;
             if (!readNumber(v, 10, 600000, ms)) return false;
             s.store.postgresSync = std::chrono::milliseconds(ms);
             return true;
         }},
    };
    return table;
}

}  // namespace

// Room for a score report: the ordinary body, the replay in base64, and 3 bytes a recording for
// quotes and comma. Eight recordings need 16 quotes and 7 commas, 23 bytes, within the 24 counted.
std::size_t ServerSettings::maxScoreBody() const {
    // Each recording in quotes, with a comma between two.
    return maxBody + base64Length(maxReplay) + 3 * verify.recordings;
}

std::string ServerSettings::parse(const std::vector<std::string>& arguments, ServerSettings& settings) {
    std::size_t i = 0;
    // The command word counts only in first place. With neither word the command stays as the
    // caller set it.
    if (i < arguments.size() && arguments[i] == "ratings") {
        settings.command = Command::Ratings;
        ++i;
    } else if (i < arguments.size() && arguments[i] == "serve") {
        ++i;
    }
    for (; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Help ends parsing at once: what follows it is not looked at, though a bad argument
        // before it has already been reported.
        if (name == "--help" || name == "-h") {
            settings.command = Command::Help;
            return {};
        }
        if (name == "--access-log") {
            settings.accessLog = true;
            continue;
        }
        const auto reader = readers().find(name);
        if (reader == readers().end()) return "unknown argument '" + name + "' (--help lists them)";
        // Without this, an option at the end would read past the last argument.
        if (i + 1 >= arguments.size()) return name + " needs a value";
        // The increment consumes the value, so arguments[i] in the message is the value while name
        // still refers to the option. A value is taken even when it starts with dashes, and an
        // option given twice keeps its last value.
        if (!reader->second(arguments[++i], settings)) return "bad value '" + arguments[i] + "' for " + name;
    }
    return {};
}

// This text stands apart from the table in readers(): an option added, renamed or dropped there
// must be changed here too, and the bracketed defaults are plain text that does not follow the
// settings.
std::string ServerSettings::usage() {
    return "usage: gloomhop-server [serve] [options]    serves the game's online service\n"
           "       gloomhop-server ratings [--db DB]    prints the stored ratings, one JSON object a line\n"
           "options (defaults in brackets):\n"
           "  --listen HOST:PORT      where to listen [127.0.0.1:8765]; port 0 takes any free port\n"
           "  --db DB                 sqlite:PATH or postgresql://USER@HOST:PORT/NAME [sqlite:gloomhop-server.db]\n"
           "                          (a PostgreSQL password is best given in PGPASSWORD or ~/.pgpass)\n"
           "  --quests FILE           the quest feed [the game's assets/Quests.json]\n"
           "  --boards ID,ID          the leaderboards; the first is shown on the web page [leaderboard_up]\n"
           "  --max-body BYTES        largest request body [4096]\n"
           "  --max-replay BYTES      largest replay with a score report, all its recordings [262144]\n"
           "  --max-name CHARS        longest player name [16]\n"
           "  --max-comment BYTES     longest rating comment [1000]\n"
           "  --max-score N           highest score a run can reach [1000000]\n"
           "  --max-rows N            most rows of one leaderboard answer [100]\n"
           "  --player-rate N         reports a minute from one player, 0 for no limit [60]\n"
           "  --address-rate N        reports a minute from one address, 0 for no limit [600]\n"
           "  --threads N             connections served at once [128]\n"
           "  --keep-alive SECONDS    how long an idle connection stays open [5]\n"
           "  --sqlite-readers N      SQLite reading connections [8]\n"
           "  --sqlite-batch N        most reports committed in one SQLite transaction [256]\n"
           "  --pg-connections N      PostgreSQL connections of this process [8]\n"
           "  --pg-sync-ms MS         how often other processes' scores are read [200]\n"
           "  --access-log            print one line per request (address, method, path, status)\n"
           "scores (a report carries the replay of its run; the score counts once the game, playing it, reaches it):\n"
           "  --scores verified|trusted  verified, or every reported score counts at once (load tests) [verified]\n"
           "  --assets DIR            the game's assets, to play replays [found as the game finds them]\n"
           "  --verify-workers N      threads playing replays [2]\n"
           "  --verify-queue N        reports waiting to be played; more are answered 503 [256]\n"
           "  --verify-per-player N   of them from one player [3]\n"
           "  --verify-recordings N   recordings of one run (a revival taken up adds one) [8]\n"
           "  --verify-frames N       frames of one run [300000]\n"
           "  --verify-cpu SECONDS    CPU time to play one run [30]\n";
}

}  // namespace gloom::server

#pragma once
// gloomhop-server's command line: what it serves, where it keeps its data, and every limit it keeps,
// each with a default, so that the program starts with no arguments at all.

#include <cstdint>
#include <string>
#include <vector>

#include "server/store/OpenStore.h"

namespace gloom::server {

// How scores reach the boards: verified (a score counts once its run's replay, played by the game on the
// server, reaches it), or trusted (every reported score counts at once, as for a server among friends and
// for load tests of the store).
enum class ScoreTrust { Verified, Trusted };

// The check of the replays: where the game's assets are, the workers and the queue, the limits per run.
struct VerifySettings {
    std::string assets;            // "" to find them as the game does
    int workers = 2;               // threads playing replays
    std::size_t queue = 256;       // reports waiting at most; a report past them is answered 503
    std::size_t perPlayer = 3;     // of them from one player
    std::size_t recordings = 8;    // of one run (each revival taken up adds one)
    std::uint64_t frames = 300000; // of all of a run's recordings
    double cpuSeconds = 30;        // to play one run
};

struct ServerSettings {
    enum class Command { Serve, Ratings, Help };
    Command command = Command::Serve;

    std::string host = "127.0.0.1";
    int port = 8765;  // 0: any free port (the one taken is printed)
    std::string db = "sqlite:gloomhop-server.db";
    std::string quests;  // "" for the quest file bundled with the game
    std::vector<std::string> boards{"leaderboard_up"};  // the first is the one the web page shows
    StoreSettings store;
    ScoreTrust scores = ScoreTrust::Verified;
    VerifySettings verify;

    std::size_t maxBody = 4096;        // bytes of a request body; more is answered 413
    std::size_t maxReplay = 262144;    // bytes of the replay a score report carries (besides the body)
    std::size_t maxName = 16;          // characters of a player's name
    std::size_t maxComment = 1000;     // bytes of a rating's comment
    std::int64_t maxScore = 1000000;   // the highest score accepted (10,000 km; runs end far lower)
    int maxRows = 100;                 // rows of one leaderboard answer
    double playerRate = 60;            // reports a minute from one player (0: no limit)
    double addressRate = 600;          // reports a minute from one address (0: no limit)
    int threads = 128;                 // connections served at once
    int keepAliveSeconds = 5;          // how long an idle connection is kept open
    bool accessLog = false;            // one line per request on stdout

    // The most a score report's body may hold: the body and its replay in base64.
    std::size_t maxScoreBody() const;

    // Reads the arguments after the program's name. Returns "" on success, else the one-line reason.
    static std::string parse(const std::vector<std::string>& arguments, ServerSettings& settings);
    static std::string usage();
};

}  // namespace gloom::server

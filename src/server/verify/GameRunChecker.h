#pragma once
// The server's RunChecker with the game itself: each recording of the run is played headless by a
// GameRuntime of its own (as `gloomhop --headless --replay` plays one), seeing the game services through
// ReportedScores, and the score stands when the game, playing the last recording, reports the claimed
// score on the claimed board. Playing stops there: what follows the report cannot change it.
//
// Limits per run: the recordings, the frames of all of them, and the CPU time of the thread that plays
// them (a run past one is refused, so a replay made to be slow cannot hold a worker).
//
// Several checks may run at once on different threads: each runtime has its own engine, services, log,
// profile (in memory), textures (never painted, as nothing is drawn) and text measurer (SDL_ttf's
// shared library is locked by the backend while faces open and close); headless runs play no sound. The physics
// library's one shared table, of contact handlers, is made when the checker is built, before any worker plays.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/replay/Replay.h"
#include "server/RunChecker.h"

namespace gloom::server {

class GameRunChecker final : public RunChecker {
public:
    struct Limits {
        std::size_t recordings = 8;     // a run's recordings (revivals taken up again, plus one)
        std::uint64_t frames = 300000;  // of all of them: over an hour of play at 60 frames a second
        double cpuSeconds = 30;         // to play them all (a 3-minute run takes about 0.25)
    };

    // `assetsDir` holds the game's assets (as the game finds them).
    GameRunChecker(std::filesystem::path assetsDir, Limits limits);

    Inspection inspect(const std::vector<std::string>& parts, const ScoreClaim& claim) const override;
    std::optional<Verdict> verify(const std::vector<std::string>& parts, const ScoreClaim& claim,
                                  const std::atomic<bool>& stopping) const override;
    // The same, to the end.
    Verdict verify(const std::vector<std::string>& parts, const ScoreClaim& claim) const;

    // The recordings, or none with `error` saying which one is not a replay and why.
    static std::optional<std::vector<Replay>> decode(const std::vector<std::string>& parts, std::string& error);

private:
    std::string refusal(const std::vector<Replay>& run, const ScoreClaim& claim) const;

    std::filesystem::path assetsDir_;
    Limits limits_;
};

}  // namespace gloom::server

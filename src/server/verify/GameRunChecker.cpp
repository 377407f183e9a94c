/*
 * Decides whether a claimed score stands by decoding the recordings, refusing what can be judged
 * without playing, then playing the rest in order. Inspection stops after the cheap checks and
 * adds a hash of the run; verification repeats those checks itself, so it does not depend on an
 * earlier inspection. While playing, a RunContinuation carries the state one recording ended in
 * over to the next, and a ReportedScores catches the score. A refusal travels as text, with the
 * empty string meaning there is none.
 */
#include "server/verify/GameRunChecker.h"

#include <box2d/box2d.h>
#include <time.h>

#include "platform/anim/RecordingAudio.h"
#include "platform/replay/ReplayFile.h"
#include "platform/scene/Engine.h"
#include "runtime/GameRuntime.h"
#include "server/Tokens.h"
#include "server/verify/ReportedScores.h"
#include "server/verify/RunContinuation.h"
#include "server/verify/RunStartRules.h"

namespace gloom::server {

namespace {

// The stop flag and the CPU limit are looked at on frames 0, 256, 512 and so on of each recording,
// so either can be noticed up to 255 frames late.
constexpr std::uint64_t kFramesBetweenClockReads = 256;

// CPU time of the calling thread alone: time spent waiting, or used by other workers, does not
// count against a run.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Box2D fills its table of contact handlers the first time two shapes touch, without a lock: touching
// two circles here, once, fills it before any worker can race for it.
void fillContactTable() {
    b2World world({0, -10});
    b2BodyDef moving;
    moving.type = b2_dynamicBody;
    b2CircleShape circle;
    circle.m_radius = 1;
    world.CreateBody(&moving)->CreateFixture(&circle, 1);
    world.CreateBody(&moving)->CreateFixture(&circle, 1);
    world.Step(0.02f, 1, 1);
}

// The run as played, without who played it or the ghost's track (neither changes what is played).
std::string runHash(const std::vector<Replay>& run) {
    std::string played;
    // Taken by value, so clearing the fields leaves the caller's recordings whole for playing.
    for (Replay part : run) {
        part.start.services.clear();
        part.track.clear();
        const std::string bytes = ReplayFile::encode(part);
        // The length in front keeps the borders between recordings in the hash: "ab" and "c" give
        // "2:ab1:c", while "a" and "bc" give "1:a2:bc".
        played += std::to_string(bytes.size()) + ":" + bytes;
    }
    return sha256Hex(played);
}

}  // namespace

GameRunChecker::GameRunChecker(std::filesystem::path assetsDir, Limits limits)
    : assetsDir_(std::move(assetsDir)), limits_(limits) {
    fillContactTable();
}

std::optional<std::vector<Replay>> GameRunChecker::decode(const std::vector<std::string>& parts, std::string& error) {
    std::vector<Replay> run;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string why;
        std::optional<Replay> part = ReplayFile::decode(parts[i], why);
        if (!part) {
            // Numbered from 1, and only when there are several: a bad second part reads "its
            // recording 2 is not a replay", a lone one "it is not a replay".
            error = (parts.size() > 1 ? "its recording " + std::to_string(i + 1) : std::string("it")) +
                    " is not a replay: " + why;
            return std::nullopt;
        }
        run.push_back(std::move(*part));
    }
    return run;
}

std::string GameRunChecker::refusal(const std::vector<Replay>& run, const ScoreClaim& claim) const {
    if (run.empty()) return "it holds no recording";
    if (run.size() > limits_.recordings)
        return "it holds more than " + std::to_string(limits_.recordings) + " recordings";
    std::uint64_t frames = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (std::string why = runStartRefusal(run[i], i, claim.player); !why.empty()) return why;
        frames += run[i].frames.size();
    }
    // The limit is on the sum over all recordings, so splitting a long run into parts gains
    // nothing.
    if (frames > limits_.frames) return "it is longer than " + std::to_string(limits_.frames) + " frames";
    return {};
}

Inspection GameRunChecker::inspect(const std::vector<std::string>& parts, const ScoreClaim& claim) const {
    Inspection inspection;
    const std::optional<std::vector<Replay>> run = decode(parts, inspection.refusal);
    if (!run) return inspection;
    inspection.refusal = refusal(*run, claim);
    // The hash is set only for a run that passed; a refused one leaves with `runHash` as it was
    // made.
    if (inspection.refusal.empty()) inspection.runHash = runHash(*run);
    return inspection;
}

Verdict GameRunChecker::verify(const std::vector<std::string>& parts, const ScoreClaim& claim) const {
    const std::atomic<bool> never{false};
    // Only a raised stop flag makes the other overload answer nothing, and this one stays false,
    // so there is always a verdict to dereference.
    return *verify(parts, claim, never);
}

std::optional<Verdict> GameRunChecker::verify(const std::vector<std::string>& parts, const ScoreClaim& claim,
                                              const std::atomic<bool>& stopping) const {
    std::string error;
    const std::optional<std::vector<Replay>> run = decode(parts, error);
    if (!run) return Verdict{false, error};
    if (std::string why = refusal(*run, claim); !why.empty()) return Verdict{false, why};

    // Read once before the loop, so the recordings share one CPU budget, with the building of each
    // runtime counted in it.
    const double cpuStart = threadCpuSeconds();
    RunOptions options;
    options.headless = true;
    options.assetsDir = assetsDir_.string();
    RunContinuation continuation;
    for (std::size_t i = 0; i < run->size(); ++i) {
        const Replay& part = (*run)[i];
        const bool last = i + 1 == run->size();
        if (i > 0) {
            // Must come before watch() below, which forgets what the previous recording left.
            if (std::string why = continuation.refusal((*run)[i - 1].start, part.start); !why.empty())
                return Verdict{false,
                               "its recording " + std::to_string(i + 1) + " does not follow the one before: " + why};
        }
        // Audio, runtime and score notes are made anew for each recording. They are destroyed in
        // reverse order, so the audio outlives the runtime that uses it, and the notes go before
        // the services they forward to.
        RecordingAudio audio;
        GameRuntime runtime(options, audio, &part);
        audio.setClock(&runtime.engine().time());
        runtime.engine().setDrawsNothing(true);
        ReportedScores reported(runtime.gameServices());
        // Put in place before the replay starts, so that no report can go past it.
        runtime.engine().provide<GameServices>(reported);
        if (!runtime.startReplay(error)) return Verdict{false, error};
        // Watching begins only once the replay has started, so that a scene built by the start
        // itself is not taken for the one the run continues in.
        continuation.watch(runtime.engine());
        for (std::uint64_t frame = 0; !runtime.replayFinished(); ++frame) {
            if (frame % kFramesBetweenClockReads == 0) {
                if (stopping) return std::nullopt;
                if (threadCpuSeconds() - cpuStart > limits_.cpuSeconds)
                    return Verdict{false, "it takes more than " + std::to_string(static_cast<int>(limits_.cpuSeconds)) +
                                              " seconds to play"};
            }
            runtime.frame(runtime.replayFrame());
            // Only the last recording may stop at its report. Earlier ones play to their end,
            // because the next is compared with the state they leave, and their own reports are
            // dropped.
            if (last && reported.on(claim.board)) break;
        }
        if (!last) continue;
        const std::optional<long long> score = reported.on(claim.board);
        if (!score) return Verdict{false, "its run reports no score on " + claim.board};
        if (*score != claim.score)
            return Verdict{false, "its run reaches " + std::to_string(*score) + ", not " + std::to_string(claim.score)};
    }
    return Verdict{true, {}};
}

}  // namespace gloom::server

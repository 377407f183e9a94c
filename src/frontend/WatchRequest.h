#pragma once
// Watching a kept replay: the last run's (from the result panel) or the best run's (from the home
// screen). The program that owns the window provides a WatchRequest to the engine and plays the replay
// over the game, which waits until the watch ends; without one (headless runs, tests, a replay being
// watched) the request is only logged.

namespace gloom {

class Scene;

class WatchRequest {
public:
    enum class Run { Last, Best };

    // The watch's strings in the word tables (LanguageManager).
    static constexpr int kWatchWords = 63;        // the result panel's button
    static constexpr int kBestRunWords = 64;      // the home screen's button
    static constexpr int kReplayAgainWords = 65;  // the watch's end

    virtual ~WatchRequest() = default;
    virtual void watch(Run run) = 0;
    // Whether that run's replay is kept and can be played by this build of the game (a replay of an
    // earlier version cannot).
    virtual bool canWatch(Run run) const = 0;

    // Writes "Watch the last run" or "Watch the best run" to the log and asks the engine's
    // WatchRequest, if any.
    static void request(Scene& scene, Run run);
    // Whether the profile keeps a best run's replay that can be watched here.
    static bool bestRunKept(Scene& scene);
};

}  // namespace gloom

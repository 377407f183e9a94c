#pragma once
// The game's one entry to sign-in, the service's screens and leaderboard queries on the game-services
// client the engine was given. Values come back in km (the stored score divided by 100); when the
// player is not signed in the value queries answer -0.01 at once, before returning. Otherwise the
// answer arrives on a later frame (the client's poll) and the action is called at most once; the
// overloads taking an owner drop the answer when the owner is gone by then. Failures are logged and
// otherwise ignored.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/GameServices.h"

namespace gloom {

class Component;
class Engine;
class Log;
class Scene;

class LeaderboardInformations {
public:
    using ResultAction = std::function<void(float)>;
    using Rows = std::shared_ptr<std::vector<std::string>>;

    static constexpr float kNoInformation = -0.01f;

    // Shows the client's leaderboard screen; signed out, it signs in first and shows the screen once
    // the sign-in succeeds, if the scene is still the one it was pressed in. `id` is not passed on.
    static void openLeaderboard(Scene& scene, const std::string& id);
    // The same for the client's achievements screen.
    static void openAchievements(Scene& scene);

    // The best score of the leaderboard, in km.
    static void getLeaderboardInformationTop(Scene& scene, const std::string& id, ResultAction action);
    static void getLeaderboardInformationTop(Component& owner, const std::string& id, ResultAction action);
    // The player's own score, in km.
    static void getLeaderboardInformationPlayer(Scene& scene, const std::string& id, ResultAction action);
    static void getLeaderboardInformationPlayer(Component& owner, const std::string& id, ResultAction action);
    // Display rows of the top 1000, filled when the answer arrives; empty (and staying empty) when
    // signed out.
    static Rows getLeaderboardInformation(Scene& scene, const std::string& id);

    // "<color=#fff>" + player id + "</color> " + whole km (integer division, toward zero).
    static std::string rowText(const ScoreEntry& score);
    // Text forms written to the log.
    static std::string describe(const ScoreList& result);
    static std::string describe(const ScoreEntry& score);

private:
    // Starts sign-in; `onSignedIn` runs with its outcome when it answers, after a success has reported
    // the best kept on this device to an online leaderboard (reportKeptBest).
    static void signUp(Engine& engine, std::function<void(bool)> onSignedIn = {});
    // An online client's board gets the stored best height ("MaxHeight", whole units) of the climbs
    // made before the player signed in; the server keeps the higher score, so a second report does no harm.
    static void reportKeptBest(Engine& engine);
    static void openSignedIn(Scene& scene, void (GameServices::*show)());
    static void top(Engine& engine, const std::string& id, ResultAction action);
    static void player(Engine& engine, const std::string& id, ResultAction action);
    static ResultAction guarded(Component& owner, ResultAction action);
};

}  // namespace gloom

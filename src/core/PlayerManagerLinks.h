#pragma once
// What the run core asks of the parts of the game that sit above it: the word table, the leaderboard
// facade, the row spawner, the background, the menus' counters, the ghost, the first-time hints and
// the camera's glitch effect. The game provides one on the engine (engine.provide<PlayerManagerLinks>)
// that forwards to those components; without it each call falls back to the plain behaviour below,
// so the run also works in a scene of its own.

#include <array>
#include <functional>
#include <string>

namespace gloom {

class PlayerManager;
class Scene;
class SceneObject;

class PlayerManagerLinks {
public:
    PlayerManagerLinks() = default;
    virtual ~PlayerManagerLinks() = default;
    PlayerManagerLinks(const PlayerManagerLinks&) = delete;
    PlayerManagerLinks& operator=(const PlayerManagerLinks&) = delete;

    // The localised text number n; "" without a word table.
    virtual std::string localisedString(Scene& /*scene*/, int /*n*/) { return {}; }
    // The leaderboard's top score in km (or -0.01 when signed out), answered once. Returns false when
    // there is no facade: the run then asks the game services itself.
    virtual bool leaderboardTop(PlayerManager& /*player*/, const std::string& /*id*/,
                                std::function<void(float)> /*answer*/) {
        return false;
    }

    // The game-services id of a resource by its name ("leaderboard_up", "achievement_..."); the name
    // itself when the game has no table of ids.
    virtual std::string gameServicesId(Scene& /*scene*/, const std::string& name) { return name; }

    // The row spawner of the player's object: switched on by the run's first tap; the coins (0) and
    // explosions (1) its rows put out, against which the result panel counts the collected ones.
    virtual void enableSpawnManager(PlayerManager& /*player*/) {}
    virtual std::array<int, 2> spawnedPickups(PlayerManager& /*player*/) { return {0, 0}; }
    // The darkness pickup's late call on the background.
    virtual void switchDark(PlayerManager& /*player*/) {}
    // The menus' end-of-run counters: coins and the height in km.
    virtual void setCounter(PlayerManager& /*player*/, int /*aCoin*/, float /*aHeight*/) {}
    // The pop-up counter of chests (0) and keys (1).
    virtual void setExtraCounter(PlayerManager& /*player*/, int /*i*/) {}

    // Body contacts: whether a touched object is a ghost, and destroying it the ghost's way.
    virtual bool isGhost(SceneObject& /*object*/) { return false; }
    virtual void destroyGhost(SceneObject& /*object*/) {}
    // The first-time hint number i of the main camera's hint manager.
    virtual void checkIfFirst(Scene& /*scene*/, int /*i*/) {}
    // The main camera's glitch effect: switched on or off, both distortion amounts set. Returns false
    // when the camera has no such effect.
    virtual bool setGlitch(Scene& /*scene*/, bool /*enabled*/, float /*amount*/) { return false; }
};

}  // namespace gloom

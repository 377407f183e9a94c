#pragma once
// Fills the climb, on the player's object beside its PlayerManager. Every frame, when the player's
// height rounded (halves to even) ten units up passes the highest height handled so far, it copies
// rows chosen by a height-dependent draw among the 21 row templates there (two rows, or one in
// two-player mode), and an information text at every multiple of 70. In single-player mode it also
// removes explosions, coins, finish lines and cores left more than 25 units away below the player.
// It starts disabled; the run enables it on the first tap.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Template.h"

namespace gloom {

class PlayerManager;
class SceneObject;

class SpawnManager : public Component {
public:
    static constexpr int kTemplateCount = 21;
    static constexpr float kRowZ = 2;
    static constexpr float kInfoTextZ = 3;
    static constexpr float kExtraZ = 4;

    std::vector<Template> spawnTemplates;  // the row templates 0..20
    int height = 0;                        // the last height at which rows were spawned
    bool extraSpawn = false;
    Template extraSpawnTemplate;       // copied with every row while extraSpawn is on
    Template infoText;                 // the height-information text
    Ref<PlayerManager> player;         // found when the component starts
    std::array<int, 2> counter{0, 0};  // rows spawned of template 0 (coins) and 1 (explosions)
    // Coins and explosions the spawned rows put out, whatever row they came in: what the result
    // panel counts the collected ones against.
    std::array<int, 2> pickupsSpawned{0, 0};

    void start() override;
    void update() override;

    std::array<int, 2>& getSpawned() { return counter; }
    // The index of the template for one row: every template draws a key between 0 and its weight at
    // the current height, and the largest key wins.
    int getRandomPercentage();
    // Adds candidate v under a random key between 0 and max; a key already taken is moved up by
    // 0.001 to 0.1 (drawn again until free).
    void addToDictionary(std::map<float, int>& sd, float max, int v);

    // The height at which a player at y spawns: y + 10 rounded, halves to even; values that do not
    // fit an int give the smallest int.
    static int spawnHeight(float y);
    // The weight of template i for a player at y.
    static float weight(int i, float y);
    // Templates 6, 12, 13, 14, 15 and 18 are always placed at x = 0.
    static bool isCentred(int i);

private:
    void spawnStep();
    void countPickups(const SceneObject& row);
    void cleanUp();
    std::vector<SceneObject*> found_;  // cleanUp's list of one tag's objects, kept for its room
    bool multiplayer() const;
};

}  // namespace gloom

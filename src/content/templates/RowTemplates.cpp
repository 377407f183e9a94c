#include "content/templates/RowTemplates.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "frontend/InfoText.h"
#include "platform/object/SceneObject.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/ResourceStore.h"
#include "world/GhostManager.h"
#include "world/LeftBehindCleaner.h"
#include "world/SpawnManager.h"

namespace gloom {

namespace {

// Half the width between the side walls' inner faces.
constexpr float kInside = 2.5f;

// Paths missing from the store, each reported once.
using Warned = std::shared_ptr<std::set<std::string>>;

// What a row's builder works with: its root (at the origin while it is built, so local and world
// places agree), the store and the scene's random source.
class Row {
public:
    Row(SceneObject& root, const Warned& warned) : root_(root), warned_(warned) {}

    // A copy of the template at `path` as a child at `at`, turned by `angle` degrees; none when the
    // store lacks it.
    SceneObject* put(const std::string& path, Vec2 at, float angle = 0) {
        Scene& scene = root_.scene();
        auto* resources = scene.engine().tryService<ResourceStore>();
        const Template* t = resources ? resources->getTemplate(path) : nullptr;
        if (!t) {
            if (warned_->insert(path).second) scene.log().warning("Row piece missing: " + path);
            return nullptr;
        }
        return &scene.instantiate(*t, {at.x, at.y, 0}, {0, 0, angle}, &root_);
    }
    void coins(std::initializer_list<Vec2> places) {
        for (Vec2 p : places) put("Pickups/Coin", p);
    }
    int pick(int count) { return root_.scene().random().range(0, count); }
    float between(float a, float b) { return root_.scene().random().range(a, b); }
    SceneObject& root() { return root_; }

private:
    SceneObject& root_;
    const Warned& warned_;
};

void coinRow(Row& r) {
    const int n = 2;  // two coins half a unit apart in a shallow arc (the rows come two to a unit)
    const float half = 0.25f * static_cast<float>(n - 1);
    for (int i = 0; i < n; ++i) {
        const float x = -half + 0.5f * static_cast<float>(i);
        const float t = x / (half + 0.25f);
        r.put("Pickups/Coin", {x, 0.3f * (1 - t * t)});
    }
}

void explosionRow(Row& r) {
    if (r.pick(3) != 0) {  // mostly one; the rows come two to a unit of height
        r.put("Pickups/Explosion", {0, 0.1f});
        return;
    }
    r.put("Pickups/Explosion", {-0.45f, 0});
    r.put("Pickups/Explosion", {0.45f, 0.2f});
}

void brickPair(Row& r) {
    r.put("Hazards/Brick", {-0.5f, 0});
    r.put("Hazards/Brick", {0.5f, 0});
    r.coins({{0, 0.55f}});
}

void sawGuard(Row& r) {
    r.put("Hazards/Saw", {0, 0});
    r.coins({{0, 0.9f}});
}

void platformCoins(Row& r) {
    r.put("Hazards/Platform", {0, 0});
    r.coins({{-0.3f, 0.45f}, {0.3f, 0.45f}});
}

void platformKey(Row& r) {
    r.put("Hazards/Platform", {0, 0});
    r.put("Pickups/Key", {0, 0.5f});
}

// Centred: a chest in a little vault of upright bricks, with coins by the walls.
void vault(Row& r) {
    r.put("Hazards/Brick", {-0.75f, 0.35f}, 90);
    r.put("Hazards/Brick", {0.75f, 0.35f}, 90);
    r.put("Hazards/Brick", {0, -0.2f});
    r.put("Pickups/Chest", {0, 0.25f});
    r.coins({{-2.0f, 0.4f}, {2.0f, 0.4f}});
}

void fallingPlatform(Row& r) {
    r.put("Hazards/FallingObj", {0, 0});
    r.coins({{0, 0.6f}});
}

void platformExplosion(Row& r) {
    r.put("Hazards/Platform", {0, 0});
    r.put("Pickups/Explosion", {0, 0.55f});
}

// The gun fires to its left, so it sits on the right of its brick and the coin on the left.
void gunNest(Row& r) {
    r.put("Hazards/Brick", {0.45f, 0});
    r.put("Hazards/Gun", {0.45f, 0.33f});
    r.coins({{-0.55f, 0.5f}});
}

void powerUp(Row& r) {
    static constexpr const char* kPowerUps[] = {"Pickups/Shield", "Pickups/Magnet", "Pickups/CoinMagnet"};
    r.put(kPowerUps[r.pick(3)], {0, 0.2f});
    r.put("Pickups/Explosion", {0.6f, 0});
}

// A ghost above a finish strip: lure it down through the strip and it dies there.
void ghostHunt(Row& r) {
    r.put("Hazards/Finish", {0, 0}, 0);
    r.put("Hazards/Ghost", {r.between(-0.6f, 0.6f), 1.4f});
}

// Centred: the electric wall spans the screen; it is off half the time.
void electricWall(Row& r) {
    r.put("Hazards/Electric", {0, 0});
    r.coins({{-1.2f, 0.7f}, {1.2f, 0.7f}});
}

// Centred: the gate's wall opens once the announced colour's button is touched.
void colourGate(Row& r) {
    r.put("Hazards/ColourGate", {0, 0});
    r.coins({{0, 2.3f}});
}

// Centred: a wall of five bricks across the screen with two of them missing side by side.
void brickWall(Row& r) {
    const int gap = r.pick(4);  // the first missing brick
    for (int i = 0; i < 5; ++i) {
        if (i == gap || i == gap + 1) continue;
        r.put("Hazards/Brick", {-2.0f + static_cast<float>(i), 0});
    }
    r.coins({{-1.5f + static_cast<float>(gap), 0}});
}

// Centred: a hole in the middle pulls at anything within four units; the explosions hug the walls.
void holeTrap(Row& r) {
    r.put("Hazards/Hole", {0, 0.3f});
    r.put("Pickups/Explosion", {-(kInside - 0.55f), 0});
    r.put("Pickups/Explosion", {kInside - 0.55f, 0});
}

void jumpTrackColumn(Row& r) {
    r.put("Pickups/JumpTrack", {0, 0});
    r.coins({{0, 1.1f}, {0, 2.1f}});
}

void deadlyStagger(Row& r) {
    const float side = r.pick(2) == 0 ? -1.0f : 1.0f;
    r.put("Hazards/DeadlyBrick", {-0.5f * side, 0});
    r.put("Hazards/DeadlyBrick", {0.5f * side, 0.6f});
}

// Centred: a chest between two saws, room to pass outside them.
void sawChest(Row& r) {
    r.put("Hazards/Saw", {-1.2f, 0.2f});
    r.put("Hazards/Saw", {1.2f, 0.2f});
    r.put("Pickups/Chest", {0, 0.2f});
}

void watchingGhosts(Row& r) {
    for (float x : {-0.7f, 0.7f}) {
        if (SceneObject* ghost = r.put("Hazards/Ghost", {x, 0.6f})) {
            if (auto* manager = ghost->getComponent<GhostManager>()) manager->triggeredByView = true;
        }
    }
}

void surprise(Row& r) {
    switch (r.pick(5)) {
        case 0:
            r.put("Pickups/GlitchGlass", {0, 0.2f});
            r.coins({{0.6f, 0}});
            break;
        case 1:
            r.put("Pickups/BigWin", {0, 0.2f});
            break;
        case 2:
            r.put("Pickups/Dark", {0, 0.2f});
            r.coins({{0, 0.75f}});
            break;
        case 3:  // plasma guarding a pair of coins
            r.put("Hazards/Plasma", {0, 0.3f});
            r.coins({{-0.7f, 0.3f}, {0.7f, 0.3f}});
            break;
        default:
            r.put("Pickups/Magnet", {-0.4f, 0.2f});
            r.put("Pickups/Explosion", {0.4f, 0.2f});
            break;
    }
}

struct RowKind {
    void (*build)(Row&);
    // Tagged "Core": the spawner's clean-up removes the whole row. The ghost rows are not (a ghost
    // hunting the player must not vanish with its row); their roots go by themselves once empty or
    // far below the darkness.
    bool removedWhenLeft;
};

constexpr RowKind kRows[SpawnManager::kTemplateCount] = {
    {coinRow, true},           {explosionRow, true},  {brickPair, true}, {sawGuard, true},
    {platformCoins, true},     {platformKey, true},   {vault, true},     {fallingPlatform, true},
    {platformExplosion, true}, {gunNest, true},       {powerUp, true},   {ghostHunt, false},
    {electricWall, true},      {colourGate, true},    {brickWall, true}, {holeTrap, true},
    {jumpTrackColumn, true},   {deadlyStagger, true}, {sawChest, true},  {watchingGhosts, false},
    {surprise, true},
};

// The information text: a world-space sentence shown for a while when the spawner copies it.
void buildInfoText(SceneObject& root) {
    auto& text = root.addComponent<TextMesh>();
    text.characterSize = 0.22f;  // two lines of the longest sentence fit between the walls
    text.color = {1, 1, 1, 0.92f};
    text.bold = true;
    text.sortingOrder = 5;
    auto& info = root.addComponent<InfoText>();
    info.showOnStart = true;
    info.showSeconds = 8;
    root.addComponent<LeftBehindCleaner>().reach = 1;  // two lines of text above its place
}

}  // namespace

void registerRowTemplates(ResourceStore& resources) {
    auto warned = std::make_shared<std::set<std::string>>();
    for (int i = 0; i < SpawnManager::kTemplateCount; ++i) {
        const RowKind kind = kRows[i];
        resources.addTemplate("Rows/" + std::to_string(i),
                              Template{"Row" + std::to_string(i), [kind, warned](SceneObject& root) {
                                           if (kind.removedWhenLeft) {
                                               root.setTag("Core");
                                           } else {
                                               root.addComponent<LeftBehindCleaner>().whenEmpty = true;
                                           }
                                           Row row(root, warned);
                                           kind.build(row);
                                       }});
    }
    resources.addTemplate(kInfoTextPath, Template{"InfoText", buildInfoText});
}

void configureSpawnManager(SpawnManager& spawn) {
    Scene& scene = spawn.scene();
    auto* resources = scene.engine().tryService<ResourceStore>();
    spawn.spawnTemplates.clear();
    for (int i = 0; i < SpawnManager::kTemplateCount; ++i) {
        const std::string path = "Rows/" + std::to_string(i);
        const Template* t = resources ? resources->getTemplate(path) : nullptr;
        if (!t) scene.log().warning("Row template missing: " + path);
        spawn.spawnTemplates.push_back(t ? *t : Template{"Row" + std::to_string(i), {}});
    }
    const Template* info = resources ? resources->getTemplate(kInfoTextPath) : nullptr;
    spawn.infoText = info ? *info : Template{"InfoText", buildInfoText};
    spawn.extraSpawn = false;
    spawn.setEnabled(false);  // the run's first tap switches it on
}

}  // namespace gloom

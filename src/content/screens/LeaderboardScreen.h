#pragma once
// The in-game leaderboard and achievements screens, for game-services clients that have no screens of
// their own: when the client records a request (requestedScreen() "leaderboard" or "achievements") the
// panel opens on top of everything, lists the top scores in km (the player's own row highlighted, and
// shown in the last row when it is not among the top) or the achievements with their progress, and
// closes with its button.

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class Button;
class Scene;
class Text;
struct ScoreEntry;

class LeaderboardScreen : public Component {
public:
    static constexpr int kRows = 10;

    struct Row {
        Ref<Text> name;
        Ref<Text> value;
    };

    Ref<SceneObject> panel;
    Ref<Text> title;
    Ref<Text> message;  // "No scores yet." and the like
    std::vector<Row> rows;
    Ref<Button> closeButton;

    void start() override;
    void update() override;

    void open(const std::string& screen);  // "leaderboard" or "achievements"
    void close();
    bool isOpen() const;
    const std::string& screen() const { return screen_; }

    // "achievement_a_chest_of_50_coins" -> "A chest of 50 coins".
    static std::string achievementTitle(const std::string& id);

private:
    void clearRows();
    void setRow(int index, const std::string& name, const std::string& value, bool highlight);
    void showScores(const std::vector<ScoreEntry>& scores, const ScoreEntry* player);
    void showAchievements();

    std::string screen_;
    unsigned generation_ = 0;  // answers for an earlier opening are dropped
};

// Adds the screen on a canvas of its own above the scene's others; returns its root object.
SceneObject& addLeaderboardScreen(Scene& scene);

}  // namespace gloom

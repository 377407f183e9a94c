#pragma once
// The in-game leaderboard screen, for game-services clients that have no screens of their own: when
// the client records the request "leaderboard" the panel opens on top of everything, lists the top
// scores in km (the player's own row highlighted, and shown in the last row when it is not among the
// top), and closes with its button. The achievements have their own screen (AchievementsScreen.h).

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
        Ref<SceneObject> line;  // the row itself: shown only while it holds an entry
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

    static constexpr const char* kRequest = "leaderboard";  // the client's requestedScreen()

    void open();
    void close();
    bool isOpen() const;

private:
    void clearRows();
    void setRow(int index, const std::string& name, const std::string& value, bool highlight);
    void showScores(const std::vector<ScoreEntry>& scores, const ScoreEntry* player);

    unsigned generation_ = 0;  // answers for an earlier opening are dropped
};

// Adds the screen on a canvas of its own above the scene's others; returns its root object.
SceneObject& addLeaderboardScreen(Scene& scene);

}  // namespace gloom

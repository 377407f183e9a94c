#pragma once
// The in-game leaderboard screen, for game-services clients that have no screens of their own: when
// the client records the request "leaderboard" the panel opens on top of everything and lists the
// world's top rows and the rows around the player (LeaderboardRows.h), each with its rank, name and
// height in km, the player's own row highlighted. Both lists are asked for when it opens and shown as
// each answer comes; while it is open they are asked for again when a report waiting at the client
// reaches the server, or when the server answers again after being out of reach. With the server out
// of reach (or a list that cannot be had) it says "Offline" where the rows would be, and shows the
// player's best kept on this device. With a name prompt that can rename (NamePrompt.h), a rename
// button asks for a new name and lists the rows again once the server has it. It closes with its
// button. The achievements have their own screen (AchievementsScreen.h).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/services/GameServices.h"

namespace gloom {

class Button;
class Scene;
class Text;
struct LeaderboardLine;

class LeaderboardScreen : public Component {
public:
    static constexpr int kRows = 11;        // lines on the card
    static constexpr int kTopRows = kRows;  // the world's top rows asked for
    static constexpr int kWindowRows = 5;   // the rows around the player asked for

    struct Row {
        Ref<SceneObject> line;  // the row itself: shown only while it holds an entry
        Ref<Text> rank;
        Ref<Text> name;
        Ref<Text> value;
    };

    Ref<SceneObject> panel;
    Ref<Text> title;
    Ref<Text> message;  // "No scores yet.", "Offline" and the like, above the rows
    std::vector<Row> rows;
    Ref<Text> status;  // what became of a rename
    Ref<Button> closeButton;
    Ref<Button> renameButton;

    void start() override;
    void update() override;

    static constexpr const char* kRequest = "leaderboard";             // the client's requestedScreen()
    static constexpr const char* kGap = "\xC2\xB7 \xC2\xB7 \xC2\xB7";  // the line between the top and the window

    void open();
    void close();
    bool isOpen() const;
    bool offline() const { return offline_; }
    void rename();

private:
    GameServices* services() const;
    void load();
    // The answer to a load of this opening: kept in `list` and shown, or the offline view when it failed.
    GameServices::ScoresCallback keepIn(std::optional<std::vector<ScoreEntry>>& list);
    void showLists();
    // Under the lists: the player's new best they do not count yet (sent, or waiting to be sent).
    void showAwaitingCheck(const std::vector<LeaderboardLine>& lines);
    void showOffline();
    void showMessage(const std::string& words);
    void clearRows();
    void setRow(int index, const LeaderboardLine& line);
    void placeButtons(bool withRename);

    unsigned generation_ = 0;  // answers for an earlier load are dropped
    std::optional<std::vector<ScoreEntry>> top_;
    std::optional<std::vector<ScoreEntry>> window_;
    bool offline_ = false;
    // What the client said last frame, to see a report arrive or the server come back.
    std::size_t queuedSeen_ = 0;
    bool reachableSeen_ = true;
    float checkAgainIn_ = 0;  // seconds to the next load while a score is being checked
};

// Adds the screen on a canvas of its own above the scene's others; returns its root object.
SceneObject& addLeaderboardScreen(Scene& scene);

}  // namespace gloom

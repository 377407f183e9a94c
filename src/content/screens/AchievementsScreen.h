#pragma once
// The in-game achievements screen, for game-services clients that have no screen of their own: when
// the client records the request "achievements" (the home's achievements button asks for it through
// ButtonManager.openQuests) the panel opens on top of everything and lists every achievement of the
// game (the run's own table, Achievements), each with its name, one line on how it is earned and its
// progress out of 100 (a figure and a bar); unlocked ones are marked in gold with their star lit. Its
// button closes it. Names and lines are the word table's (AchievementRule::titleLine, descriptionLine).

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class Button;
class Scene;
class Slider;
class Text;
class UiImage;
struct AchievementState;

class AchievementsScreen : public Component {
public:
    static constexpr const char* kRequest = "achievements";  // the client's requestedScreen()

    struct Row {
        Ref<Text> name;
        Ref<Text> description;
        Ref<Text> progress;
        Ref<Slider> bar;
        Ref<UiImage> mark;
    };

    Ref<SceneObject> panel;
    Ref<Text> title;
    std::vector<Row> rows;  // one per achievement
    Ref<Button> closeButton;

    void start() override;
    void update() override;

    void open();  // fills the rows from the client's stored progress
    void close();
    bool isOpen() const;

    // "Unlocked" (in the player's language) for an unlocked achievement, else its progress in whole
    // percent ("0%" when none is stored; kept within 0..100).
    static std::string progressText(Scene& scene, const AchievementState* state);
};

// Adds the screen on a canvas of its own above the scene's others; returns its root object.
SceneObject& addAchievementsScreen(Scene& scene);

}  // namespace gloom

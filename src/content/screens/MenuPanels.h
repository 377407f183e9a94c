#pragma once
// The menus of the home screen and the run's reloading revival.
//
// addHomeMenus puts a column of round buttons ("menuButtons", left edge of `canvas`): the two-player
// switch "buttonMultiplayer" with its label "multiText", the sound switch ("buttonOff" while the sound
// is on, "buttonOn" while it is off), "rateButton", "creditsButton", "codeButton", "storeButton",
// "instagramButton" and the language button "languageButton"; and, on a canvas of its own above
// everything ("menuCanvas"), the panels: the exit dialog "exit" (clip "DialogTransition", opened by the
// back key; "quitButton", "stayButton"), the rating question "rate" (its card holds "question" and the
// second step "rateStep2"), the rating form (RatingPanel.h), the credits panel "more", the language
// panel (LanguagePanel.h) and, unless the scene already holds an object named "code", a plain code panel
// "code". Its ButtonManager sits on "ButtonManager" with the sound sources "audio"; its AudioManager on
// "AudioManager".
//
// addRunMenus gives the run a ButtonManager on an always-active object "RunMenus" that follows the
// player and can reload the run where it stopped (resetLife), with the climb's snapshot writer.
//
// MenuKit adds the menus' dialogs, overlays and text fields to the shared builder (UiKit.h); the rating
// form is built with it too.

#include <string>

#include "content/screens/UiKit.h"
#include "platform/object/Vector.h"

namespace gloom {

class ButtonManager;
class InputField;
class Scene;
class SceneObject;

// The menus' panels, on the shared interface builder.
class MenuKit : public UiKit {
public:
    using UiKit::UiKit;

    // A text field with its label "text" and placeholder "placeholder".
    InputField& inputField(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& hint, bool multiLine);
    // The same with a hint from the word table (Words::show).
    InputField& inputField(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           Word hint, bool multiLine);

    // A full-screen overlay `name` holding "dim" and a card "card" of `cardSize`; both hidden until its
    // clip `clip` (one second) plays forwards; played backwards it closes again.
    SceneObject& dialog(SceneObject& parent, const std::string& name, const std::string& clip, Vec2 cardSize);
    // A full-screen overlay `name` (hidden) with "dim" and a card "card": shown and hidden as a whole.
    SceneObject& overlay(SceneObject& parent, const std::string& name, Vec2 cardSize);
    static SceneObject& cardOf(SceneObject& overlay);
};

// Returns the home's ButtonManager (its `code` can be pointed at another code panel afterwards).
ButtonManager& addHomeMenus(Scene& scene, SceneObject& canvas);

ButtonManager& addRunMenus(Scene& scene, SceneObject& player);

}  // namespace gloom

#pragma once
// The menus of the home screen and the run's reloading revival.
//
// addHomeMenus puts a column of round buttons ("menuButtons", left edge of `canvas`): the two-player
// switch "buttonMultiplayer" with its label "multiText", the sound switch ("buttonOff" while the sound
// is on, "buttonOn" while it is off), "rateButton", "creditsButton", "codeButton", "storeButton" and
// "instagramButton"; and, on a canvas of its own above everything ("menuCanvas"), the panels: the exit
// dialog "exit" (clip "DialogTransition", opened by the back key; "quitButton", "stayButton"), the
// rating question "rate" (its card holds "question" and the second step "rateStep2"), the rating form
// (RatingPanel.h), the credits panel "more" and, unless the scene already holds an object named
// "code", a plain code panel "code". Its ButtonManager sits on "ButtonManager" with the sound sources
// "audio"; its AudioManager on "AudioManager".
//
// addRunMenus gives the run a ButtonManager on an always-active object "RunMenus" that follows the
// player and can reload the run where it stopped (resetLife), with the climb's snapshot writer.
//
// MenuKit is the small panel builder these menus, the loading screen and the credits share.

#include <string>

#include "platform/anim/AudioClip.h"
#include "platform/object/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"

namespace gloom {

class Animation;
class Button;
class ButtonManager;
class InputField;
class ResourceStore;
class Scene;
class SceneObject;
class UiImage;

class MenuKit {
public:
    static constexpr Color kCard{0.16f, 0.12f, 0.30f, 0.97f};
    static constexpr Color kDimmer{0.02f, 0.01f, 0.06f, 0.72f};
    static constexpr Color kText{0.97f, 0.96f, 1.0f, 1};
    static constexpr Color kSoft{0.78f, 0.74f, 0.92f, 1};
    static constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
    static constexpr Color kGreen{0.35f, 0.85f, 0.55f, 1};
    static constexpr Color kPink{0.98f, 0.45f, 0.55f, 1};
    static constexpr Color kBlue{0.35f, 0.65f, 1.0f, 1};
    static constexpr Color kViolet{0.55f, 0.45f, 0.95f, 1};
    static constexpr Color kBackground{0.10f, 0.07f, 0.20f, 1};
    static constexpr Vec2 kCentre{0.5f, 0.5f};
    static constexpr Vec2 kTop{0.5f, 1};
    static constexpr Vec2 kBottom{0.5f, 0};

    explicit MenuKit(Scene& scene);

    Scene& scene() const { return scene_; }
    SpriteRef sprite(const std::string& path) const;
    AudioClipRef sound(const std::string& path) const;

    SceneObject& canvas(const std::string& name, int sortOrder);
    static void place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size);
    static void fill(SceneObject& o, float inset = 0);

    SceneObject& panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                       const char* look = "UI/panel");
    Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                Color color, const std::string& words = {}, bool bold = false);
    UiImage& icon(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor, Vec2 position,
                  float size);
    // A button with a caption in its child "text".
    Button& button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   const std::string& caption, float fontSize = 52);
    // A round button with an icon (or, without one, a short caption).
    Button& roundButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                        Color color, const std::string& look, const std::string& caption = {});
    // A text field with its label "text" and placeholder "placeholder".
    InputField& inputField(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                           const std::string& hint, bool multiLine);

    // A full-screen overlay `name` holding "dim" and a card "card" of `cardSize`; both hidden until its
    // clip `clip` (one second) plays forwards; played backwards it closes again.
    SceneObject& dialog(SceneObject& parent, const std::string& name, const std::string& clip, Vec2 cardSize);
    // A full-screen overlay `name` (hidden) with "dim" and a card "card": shown and hidden as a whole.
    SceneObject& overlay(SceneObject& parent, const std::string& name, Vec2 cardSize);
    static SceneObject& cardOf(SceneObject& overlay);

private:
    Scene& scene_;
    ResourceStore* resources_;
};

// Returns the home's ButtonManager (its `code` can be pointed at another code panel afterwards).
ButtonManager& addHomeMenus(Scene& scene, SceneObject& canvas);

ButtonManager& addRunMenus(Scene& scene, SceneObject& player);

}  // namespace gloom

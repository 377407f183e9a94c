#pragma once
// The interface builder the game's screens share: the anchors and colours of the interface (namespace
// ui) and UiKit, which makes the common parts of a screen: canvases, rects, images and panels, labels,
// icons, buttons and bars, with their sprites and sounds looked up in the ResourceStore. Without a store
// the looks stay plain colours and the sounds silent.
//
// Every part is a child object of the given name under `parent`, placed by one anchor (its pivot in the
// middle unless said otherwise); the components are added in the order the functions name them.

#include <string>

#include "frontend/Word.h"
#include "platform/anim/AudioClip.h"
#include "platform/object/Vector.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Text.h"

namespace gloom {

class AudioSource;
class Button;
class RectTransform;
class ResourceStore;
class Scene;
class SceneObject;
class Slider;
class UiImage;

namespace ui {

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};

// The run's panels, the tutorials, the menus and the loading and credits screens.
inline constexpr Color kInk{0.10f, 0.07f, 0.20f, 1};
inline constexpr Color kBackground = kInk;                   // of the loading and credits screens
inline constexpr Color kShade{0.10f, 0.07f, 0.20f, 0.55f};   // behind the height in the run
inline constexpr Color kCard{0.16f, 0.12f, 0.30f, 0.97f};    // the panels' cards
inline constexpr Color kSolidCard{0.16f, 0.12f, 0.30f, 1};   // the quest book's and leaderboard's cards
inline constexpr Color kDimmer{0.02f, 0.01f, 0.06f, 0.72f};  // darkens what lies behind a panel
inline constexpr Color kText{0.97f, 0.96f, 1.0f, 1};
inline constexpr Color kSoft{0.78f, 0.74f, 0.92f, 1};
inline constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
inline constexpr Color kGreen{0.35f, 0.85f, 0.55f, 1};
inline constexpr Color kPink{0.98f, 0.45f, 0.55f, 1};
inline constexpr Color kBlue{0.35f, 0.65f, 1.0f, 1};
inline constexpr Color kViolet{0.55f, 0.45f, 0.95f, 1};
inline constexpr Color kMuted{0.45f, 0.42f, 0.6f, 1};  // "Later", "No thanks", the muted sound

// The home screen's brighter variant of these: the home panel, the shop, the chest screen and the
// start-up screen use kHome.text and the like (their gold is kGold).
struct HomePalette {
    Color ink{0.09f, 0.06f, 0.20f, 1};
    Color dimmer{0.02f, 0.01f, 0.07f, 0.74f};
    Color text{0.98f, 0.97f, 1.0f, 1};
    Color soft{0.80f, 0.76f, 0.95f, 1};
    Color green{0.30f, 0.86f, 0.55f, 1};
    Color pink{1.0f, 0.40f, 0.58f, 1};
    Color blue{0.32f, 0.66f, 1.0f, 1};
    Color paper{0.97f, 0.96f, 1.0f, 1};   // the light cards of the home's dialogs
    Color muted{0.55f, 0.52f, 0.66f, 1};  // "LATER", "CLOSE"
    Vec2 captionOffset{0, 4};             // the home's button captions sit a little higher
};
inline constexpr HomePalette kHome{};

}  // namespace ui

class UiKit {
public:
    explicit UiKit(Scene& scene);

    Scene& scene() const { return scene_; }
    // The sprite or sound at `path`; empty without a store or when there is none there.
    SpriteRef sprite(const std::string& path) const;
    AudioClipRef sound(const std::string& path) const;

    // A root object with a Canvas. `withRect` adds its RectTransform now, after the canvas: a canvas
    // adds one while waking, and one built hidden wakes while it is shown, when an object must not gain
    // components.
    SceneObject& canvas(const std::string& name, int sortOrder, bool withRect = false);

    // The object's RectTransform (added when it has none) set to one anchor, or stretched over its
    // parent less `inset` on every side.
    static RectTransform& place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = ui::kCentre);
    static RectTransform& fill(SceneObject& o, float inset = 0);

    // An image of the sprite `look` (none when empty) tinted `color`: RectTransform, UiImage.
    UiImage& image(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor, Vec2 position,
                   Vec2 size, Color color = Color::white());
    // The same as an object, by default on the panel sprite.
    SceneObject& panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                       const std::string& look = "UI/panel");
    // A plain image of one colour over the whole parent (a dimmer or a background): RectTransform, UiImage.
    static UiImage& cover(SceneObject& parent, const std::string& name, Color color);
    // A square picture that keeps its proportions and lets touches through.
    UiImage& icon(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor, Vec2 position,
                  float size);

    // A text: RectTransform, Text.
    static Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       float fontSize, Color color, TextAlign align = TextAlign::MiddleCenter, bool bold = false,
                       Vec2 pivot = ui::kCentre);
    // The same, centred, with its words.
    static Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       float fontSize, Color color, const std::string& words, bool bold = false);
    // The same with a line of the word table, which it shows in the language in use (Words::show).
    static Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       float fontSize, Color color, Word words, bool bold = false);

    // A button on the button sprite (RectTransform, UiImage, Button) with its bold caption in the child
    // "text", of the button's size less a margin at each end, moved by `captionOffset`; a caption too
    // long for one line shrinks until it fits.
    Button& button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   const std::string& caption, float fontSize, Color captionColor = ui::kText,
                   Vec2 captionOffset = {0, 0});
    // The same with a caption from the word table (Words::show).
    Button& button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                   Word caption, float fontSize, Color captionColor = ui::kText, Vec2 captionOffset = {0, 0});
    // A round button with the icon `look` in its child "icon", `iconScale` of its size.
    Button& iconButton(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor,
                       Vec2 position, float size, Color color, float iconScale = 0.6f);
    // A round button with the icon `look` when the store has it, else with a short caption ("?" when
    // none) in its child "text".
    Button& roundButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                        Color color, const std::string& look, const std::string& caption = {});

    // A horizontal bar: the back image, "Fill Area" holding "Fill", and with `handle` a draggable knob
    // ("Handle Slide Area" holding "Handle"); without one it takes no touches. Values 0..1 until changed.
    Slider& bar(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color fillColor,
                bool handle);

    // An AudioSource on `o` playing the sound at `path`.
    AudioSource& addSound(SceneObject& o, const std::string& path) const;

private:
    Scene& scene_;
    ResourceStore* resources_;
};

}  // namespace gloom

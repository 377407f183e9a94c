#pragma once
// The home screen's tabbed shop: the strip of three pages (explosions, environments, players) in a
// scroll view with its scrollbar, arrows, title and waves, the item buttons with their locks, strokes
// and prices, the payment dialog, the daily award panel and the home tutorial panel. Also the small
// builders of interface parts that the home screens share.

#include <string>

#include "platform/object/SceneObject.h"
#include "platform/object/Vector.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace gloom {

class Animation;
class Button;
class RectTransform;
class Scene;
class TabManager;
class Text;
class UiImage;

namespace home {

constexpr Color kInk{0.09f, 0.06f, 0.20f, 1};
constexpr Color kCard{0.16f, 0.12f, 0.32f, 0.96f};
constexpr Color kDimmer{0.02f, 0.01f, 0.07f, 0.74f};
constexpr Color kText{0.98f, 0.97f, 1.0f, 1};
constexpr Color kSoft{0.80f, 0.76f, 0.95f, 1};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
constexpr Color kGreen{0.30f, 0.86f, 0.55f, 1};
constexpr Color kPink{1.0f, 0.40f, 0.58f, 1};
constexpr Color kBlue{0.32f, 0.66f, 1.0f, 1};

SpriteRef sprite(Scene& scene, const std::string& path);
RectTransform& place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
RectTransform& fill(SceneObject& o, float inset = 0);
UiImage& image(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor, Vec2 position,
               Vec2 size, Color color = Color::white());
Text& label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
            Color color = kText, TextAlign align = TextAlign::MiddleCenter, bool bold = false);
// A button with a caption child "text" (empty caption: none).
Button& button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
               const std::string& caption, float fontSize = 56);
// A round icon button.
Button& iconButton(SceneObject& parent, const std::string& name, const std::string& icon, Vec2 anchor, Vec2 position,
                   float size, Color color);
// The clip "PauseTransition" on `root` that grows `part` from nothing (time 0) to full size (time 1).
Animation& popClip(SceneObject& root, const std::string& part, bool unscaled = true);
// The clip "Float": a slow bob up and down, looping, on an object tagged "ItemFloating".
void floatClip(SceneObject& o, float height = 18);
void addSound(SceneObject& o, Scene& scene, const std::string& clip);

}  // namespace home

// Builds the shop's pages under `canvas` (a canvas root) and its dialogs (payment, daily award, tutorial)
// under `dialogs`, and returns its TabManager (the strip's component).
TabManager& addShop(Scene& scene, SceneObject& canvas, SceneObject& dialogs);

}  // namespace gloom

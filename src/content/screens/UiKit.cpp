/*
 * Builds interface parts in layers: place and fill set an object's rect, image and label add one
 * graphic on top, and the panels, icons, buttons and bars are composed from those. The rect goes
 * on before the graphic, and a Button or Slider goes on after the image it sits with. A kit holds
 * just the scene and a pointer to the store, so it can be a short-lived local; the parts it made
 * don't refer back to it.
 */
#include "content/screens/UiKit.h"

#include <algorithm>

#include "frontend/Words.h"
#include "platform/anim/AudioSource.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/ResourceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"

namespace gloom {

// The store is looked up once, here: a kit made before the store is registered keeps building
// parts without sprites or sounds.
UiKit::UiKit(Scene& scene) : scene_(scene), resources_(scene.engine().tryService<ResourceStore>()) {}

SpriteRef UiKit::sprite(const std::string& path) const {
    return resources_ ? resources_->sprite<Sprite>(path) : nullptr;
}

AudioClipRef UiKit::sound(const std::string& path) const {
    // The store's sprite call is a template on the resource type, so sounds go through it too.
    return resources_ ? resources_->sprite<AudioClip>(path) : nullptr;
}

SceneObject& UiKit::canvas(const std::string& name, int sortOrder, bool withRect) {
    SceneObject& o = scene_.createObject(name);
    o.addComponent<Canvas>().sortOrder = sortOrder;
    if (withRect) o.addComponent<RectTransform>();
    return o;
}

// An existing rect is reused, so a part can be placed again after it is built, as addWatchButton
// does with its caption.
RectTransform& UiKit::place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    auto* rect = o.getComponent<RectTransform>();
    if (!rect) rect = &o.addComponent<RectTransform>();
    // Both anchor corners are the same point, which makes `size` an absolute size that doesn't
    // follow the parent's.
    rect->set(anchor, anchor, pivot, position, size);
    return *rect;
}

RectTransform& UiKit::fill(SceneObject& o, float inset) {
    auto* rect = o.getComponent<RectTransform>();
    if (!rect) rect = &o.addComponent<RectTransform>();
    rect->stretch(inset);
    return *rect;
}

UiImage& UiKit::image(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor, Vec2 position,
                      Vec2 size, Color color) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& img = o.addComponent<UiImage>();
    // An empty look skips the lookup and leaves the image a plain rectangle of `color`.
    if (!look.empty()) img.sprite = sprite(look);
    img.color = color;
    return img;
}

SceneObject& UiKit::panel(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                          Color color, const std::string& look) {
    return image(parent, name, look, anchor, position, size, color).object();
}

UiImage& UiKit::cover(SceneObject& parent, const std::string& name, Color color) {
    SceneObject& o = parent.createChild(name);
    fill(o);
    auto& img = o.addComponent<UiImage>();
    img.color = color;
    return img;
}

UiImage& UiKit::icon(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor, Vec2 position,
                     float size) {
    UiImage& img = image(parent, name, look, anchor, position, {size, size});
    img.preserveAspect = true;
    // An icon usually lies on a button; as a touch target it would cover part of it.
    img.raycastTarget = false;
    return img;
}

Text& UiKit::label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                   Color color, TextAlign align, bool bold, Vec2 pivot) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, size, pivot);
    auto& text = o.addComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = align;
    text.bold = bold;
    return text;
}

Text& UiKit::label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                   Color color, const std::string& words, bool bold) {
    // Passing the alignment also selects the first overload, which does the building; the words
    // are set afterwards.
    Text& text = label(parent, name, anchor, position, size, fontSize, color, TextAlign::MiddleCenter, bold);
    text.text = words;
    return text;
}

Text& UiKit::label(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                   Color color, Word words, bool bold) {
    Text& text = label(parent, name, anchor, position, size, fontSize, color, TextAlign::MiddleCenter, bold);
    // Goes through Words::show rather than setting the string, so that the caption is tied to the
    // table's line and not to one language.
    Words::show(text, words);
    return text;
}

Button& UiKit::button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                      const std::string& caption, float fontSize, Color captionColor, Vec2 captionOffset) {
    SceneObject& o = panel(parent, name, anchor, position, size, color, "UI/button");
    auto& b = o.addComponent<Button>();
    // The margin is a tenth of the width but at most 40 in total: a 300-wide button gets a 270
    // caption, a 600-wide one 560. The cap takes over from 400.
    const Vec2 captionSize{size.x - std::min(40.0f, size.x * 0.1f), size.y};
    Text& text = label(o, "text", ui::kCentre, captionOffset, captionSize, fontSize, captionColor, caption, true);
    text.singleLine = true;
    return b;
}

Button& UiKit::button(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                      Word caption, float fontSize, Color captionColor, Vec2 captionOffset) {
    // The explicit std::string picks the overload above, which builds the button with an empty
    // caption for the next line to fill in.
    Button& b =
        button(parent, name, anchor, position, size, color, std::string(), fontSize, captionColor, captionOffset);
    // Relies on that overload naming its caption child "text"; the result is dereferenced
    // unchecked, so the two names must change together.
    Words::show(*b.object().findChild("text")->getComponent<Text>(), caption);
    return b;
}

Button& UiKit::iconButton(SceneObject& parent, const std::string& name, const std::string& look, Vec2 anchor,
                          Vec2 position, float size, Color color, float iconScale) {
    SceneObject& o = panel(parent, name, anchor, position, {size, size}, color, "UI/buttonRound");
    auto& b = o.addComponent<Button>();
    icon(o, "icon", look, ui::kCentre, {0, 0}, size * iconScale);
    return b;
}

Button& UiKit::roundButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                           Color color, const std::string& look, const std::string& caption) {
    // The sprite is looked up before anything is built, so a missing icon falls through to the
    // caption. At size 100 the icon is 62 wide, or the caption's font 42. The child is therefore
    // "icon" or "text", and callers can't count on either.
    if (!look.empty() && sprite(look)) return iconButton(parent, name, look, anchor, position, size, color, 0.62f);
    SceneObject& o = panel(parent, name, anchor, position, {size, size}, color, "UI/buttonRound");
    auto& b = o.addComponent<Button>();
    label(o, "text", ui::kCentre, {0, 0}, {size, size}, size * 0.42f, ui::kText, caption.empty() ? "?" : caption, true);
    return b;
}

// With `handle` the bar is an input; without it the same parts only display a value, and
// handleRect is left unset.
Slider& UiKit::bar(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color fillColor,
                   bool handle) {
    SceneObject& o = parent.createChild(name);
    place(o, anchor, position, size);
    auto& back = o.addComponent<UiImage>();
    back.sprite = sprite("UI/sliderBack");
    back.color = Color{1, 1, 1, 0.9f};
    back.raycastTarget = handle;
    SceneObject& area = o.createChild("Fill Area");
    // The inset keeps the fill inside the back image's border: a 300 by 40 bar leaves an area of
    // 288 by 28.
    fill(area, 6);
    SceneObject& fillObject = area.createChild("Fill");
    auto& fillRect = fill(fillObject);
    auto& fillImage = fillObject.addComponent<UiImage>();
    fillImage.sprite = sprite("UI/sliderFill");
    fillImage.color = fillColor;
    fillImage.raycastTarget = false;
    auto& slider = o.addComponent<Slider>();
    slider.fillRect = fillRect;
    slider.interactable = handle;
    if (handle) {
        SceneObject& handleArea = o.createChild("Handle Slide Area");
        fill(handleArea);
        SceneObject& knob = handleArea.createChild("Handle");
        // The knob is sized from the bar's height and overhangs it: on a 40-high bar it is 64
        // across, 12 beyond each edge.
        auto& knobRect = place(knob, {0, 0.5f}, {0, 0}, {size.y * 1.6f, size.y * 1.6f});
        auto& knobImage = knob.addComponent<UiImage>();
        knobImage.sprite = sprite("UI/sliderHandle");
        slider.handleRect = knobRect;
    }
    return slider;
}

// Unlike place, this doesn't look for an existing component, so call it once for each sound wanted
// on the object.
AudioSource& UiKit::addSound(SceneObject& o, const std::string& path) const {
    auto& source = o.addComponent<AudioSource>();
    source.clip = sound(path);
    return source;
}

}  // namespace gloom

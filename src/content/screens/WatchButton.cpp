/*
 * Takes a standard captioned button from the kit, shifts its caption right to make room for the
 * play mark, and wires the click to WatchRequest with the chosen run.
 */
#include "content/screens/WatchButton.h"

#include "content/screens/UiKit.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

Button& addWatchButton(UiKit& kit, SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       Color color, WatchRequest::Run run) {
    Scene& scene = kit.scene();
    const int words = run == WatchRequest::Run::Last ? WatchRequest::kWatchWords : WatchRequest::kBestRunWords;
    const float mark = size.y * 0.5f;
    // Its words follow the language in use, as the home's other captions do.
    Button& button = kit.button(parent, name, anchor, position, size, color, static_cast<Word>(words), size.y * 0.42f);
    // The words beside the mark, on the right.
    SceneObject& caption = button.object().transform().child(0)->object();
    // On a 400 by 100 button the mark spans 30 to 80 and the caption 90 to 370.
    UiKit::place(caption, ui::kCentre, {mark * 0.6f, 0}, {size.x - mark * 2.4f, size.y});
    caption.getComponent<Text>()->singleLine = true;
    kit.image(button.object(), "icon", "UI/iconPlay", {0, 0.5f}, {mark * 1.1f, 0}, {mark, mark}).raycastTarget = false;
    // Captures the scene, not the kit, which may be gone by the time of a click.
    button.onClick.addListener([s = &scene, run] { WatchRequest::request(*s, run); });
    return button;
}

}  // namespace gloom

#pragma once
// The base of the widgets the user presses (buttons, toggles, sliders, scrollbars, input fields): the
// `interactable` switch and the colour tint of the target graphic for the normal, pressed and disabled
// states. A widget is interactable when its own switch is on, it is enabled and active, and no canvas
// group above it says otherwise. A widget that is not interactable still takes the touches that land
// on it (nothing beneath reacts), it only does nothing with them.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/ui/PointerHandler.h"

namespace gloom {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color pressed{0.784f, 0.784f, 0.784f, 1};
        Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;  // seconds of real time
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the graphic tinted; by default the object's own

    bool isInteractable() const;
    bool isPressed() const { return pressed_ > 0; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;  // the tint fade

protected:
    void applyTint(bool instant);
    Color targetTint() const;

private:
    int pressed_ = 0;  // pointers holding it
    Color shownTint_{1, 1, 1, 1};
};

}  // namespace gloom

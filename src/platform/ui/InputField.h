#pragma once
// A text input field. A click gives it the focus; typed text goes to the focused field (the window
// pushes typed characters through UiSystem::typeText) and shows in its text label with a blinking
// caret. A press anywhere else, Enter on a single-line field, or submit() ends the edit and calls
// onEndEdit with the text; Enter also calls onSubmit, for a form that the key confirms. typeText / backspace / submit
// can also be called on the field directly. The character limit counts characters (not bytes); 0 means none.

#include <string>

#include "platform/object/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace gloom {

class Graphic;
class Text;

class InputField : public Selectable {
public:
    enum class LineType { SingleLine, MultiLine };

    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;
    LineType lineType = LineType::SingleLine;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
    UiEvent<std::string> onSubmit;  // Enter on a single-line field

    const std::string& text() const { return text_; }
    void setText(std::string text);  // cut to the limit; listeners called when it changes

    bool isFocused() const { return focused_; }
    void activate();
    void deactivate();  // ends the edit when focused

    void typeText(const std::string& utf8);
    void backspace();
    void submit();

    void onPointerClick(const PointerEvent& event) override;
    void lateUpdate() override;
    void onDisable() override;

private:
    void show();
    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace gloom

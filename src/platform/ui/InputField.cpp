/*
 * Edits a line of UTF-8 text and mirrors it into a label. Typed input is filtered into a copy,
 * which setText cuts to the limit, stores and announces if it changed. Focus starts with activate
 * and ends with deactivate, which reports the final text; Enter and submit go through that same
 * end. The label is rebuilt from the stored text, so the caret never becomes part of it.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace gloom {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so counting the other bytes
// counts characters.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

int countCodepoints(const std::string& s) {
    int n = 0;
    for (char c : s) n += isContinuation(c) ? 0 : 1;
    return n;
}

// The first `limit` characters of `s`.
std::string cut(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isContinuation(s[i])) {
            // Stops at the first byte of the character past the limit, so no character is split.
            if (n == limit) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

}  // namespace

void InputField::setText(std::string text) {
    text = cut(text, characterLimit);
    // A listener that sets the same text again ends here and does not loop.
    if (text == text_) return;
    text_ = std::move(text);
    show();
    onValueChanged.invoke(text_);
}

void InputField::activate() {
    if (focused_ || !isInteractable()) return;
    scene().system<UiSystem>().setFocus(this);
    focused_ = true;
    focusTime_ = scene().time().realTimeExact();
    show();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before anything else is called, so a nested deactivate returns at once and onEndEdit
    // is not repeated.
    focused_ = false;
    if (UiSystem* ui = scene().findSystem<UiSystem>()) ui->clearFocus(this);
    show();
    onEndEdit.invoke(text_);
}

void InputField::typeText(const std::string& utf8) {
    if (!isInteractable()) return;
    std::string next = text_;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        char c = utf8[i];
        if (c == '\n' || c == '\r') {
            if (lineType == LineType::SingleLine) {
                // The text typed before Enter is stored first, so onEndEdit and onSubmit see it.
                // Whatever follows Enter in the input is dropped.
                setText(next);
                submit();
                onSubmit.invoke(text_);
                return;
            }
            // Leaves one line break for a "\r\n" pair.
            if (c == '\r') continue;
        } else if (c == '\b') {
            while (!next.empty() && isContinuation(next.back())) next.pop_back();
            if (!next.empty()) next.pop_back();
            continue;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            continue;
        }
        if (characterLimit > 0 && !isContinuation(c) && countCodepoints(next) >= characterLimit) {
            // Skip the whole character.
            while (i + 1 < utf8.size() && isContinuation(utf8[i + 1])) ++i;
            continue;
        }
        next.push_back(c);
    }
    setText(next);
}

void InputField::backspace() {
    typeText("\b");
}

void InputField::submit() {
    if (focused_) {
        deactivate();
    } else {
        onEndEdit.invoke(text_);
    }
}

void InputField::onPointerClick(const PointerEvent&) {
    activate();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();
}

void InputField::lateUpdate() {
    show();
}

void InputField::show() {
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
    Text* label = textComponent.get();
    if (!label) return;
    std::string shown = text_;
    if (focused_) {
        double since = scene().time().realTimeExact() - focusTime_;
        // The caret shows in the first half of each second since focus: at 2.3 seconds it is on,
        // at 2.7 off.
        if (std::fmod(since, 1.0) < 0.5) shown += "|";
    }
    label->text = std::move(shown);
}

}  // namespace gloom

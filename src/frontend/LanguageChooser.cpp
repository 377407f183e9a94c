/*
 * Mirrors the language in use onto the chooser's buttons. LanguageManager holds the state and this
 * class keeps no copy, so the marks are worked out again at start, at opening and after a
 * successful choice.
 */
#include "frontend/LanguageChooser.h"

#include <cctype>

#include "frontend/LanguageManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void LanguageChooser::start() {
    refresh();
}

void LanguageChooser::open() {
    refresh();
    if (SceneObject* p = panel.get()) p->setActive(true);
}

void LanguageChooser::close() {
    if (SceneObject* p = panel.get()) p->setActive(false);
}

bool LanguageChooser::isOpen() const {
    return panel && panel->activeSelf();
}

bool LanguageChooser::choose(const std::string& code) {
    // A refused code returns before the refresh, so the old marks stay.
    if (!LanguageManager::setLanguage(scene(), code)) return false;
    refresh();
    return true;
}

void LanguageChooser::refresh() {
    const std::string current = LanguageManager::currentLanguage(scene());
    for (const Choice& choice : choices) {
        const bool chosen = choice.code == current;
        // Each part of a choice is optional, and the others are still updated without it.
        if (UiImage* plate = choice.plate.get()) plate->color = chosen ? chosenColor : otherColor;
        if (Text* name = choice.name.get()) name->color = chosen ? chosenText : otherText;
        if (SceneObject* mark = choice.mark.get()) mark->setActive(chosen);
    }
    if (Text* label = codeLabel.get()) {
        std::string upper = current;
        // The cast matters because toupper is undefined for negative char values.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        label->text = upper;
    }
}

}  // namespace gloom

/*
 * Fetches lines by casting a Word to its line number, so the enum's values must agree with the
 * word table. For a label, that number is kept in its Language component beside the text shown.
 */
#include "frontend/Words.h"

#include "frontend/Language.h"
#include "frontend/LanguageManager.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Text.h"

namespace gloom {

std::string Words::of(Scene& scene, Word word) {
    return LanguageManager::getStringInLanguage(scene, static_cast<int>(word));
}

std::string Words::of(Engine& engine, Word word) {
    return LanguageManager::getStringInLanguage(engine, static_cast<int>(word));
}

std::string Words::with(Scene& scene, Word word, const std::string& value) {
    return LanguageManager::replaceAll(of(scene, word), "££", value);
}

void Words::show(SceneObject& label, Word word) {
    auto* language = label.getComponent<Language>();
    if (!language) language = &label.addComponent<Language>();
    language->i = static_cast<int>(word);
    Language::setText(label, of(label.scene(), word));
}

void Words::show(Text& label, Word word) {
    show(label.object(), word);
}

void Words::showPlain(Text& label, const std::string& text) {
    // The line number is dropped so that a change of language does not replace the plain text; a
    // label without the component follows no line anyway.
    if (auto* language = label.object().getComponent<Language>()) language->i = Language::kNoLine;
    label.text = text;
}

}  // namespace gloom

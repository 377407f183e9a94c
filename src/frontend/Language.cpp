/*
 * Writes a numbered string into a label on the same object at start, and moves a paged panel
 * forward by switching objects on and off.
 */
#include "frontend/Language.h"

#include "core/PlayerManager.h"
#include "frontend/LanguageManager.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace gloom {

bool Language::setText(SceneObject& object, const std::string& text) {
    // An interface label wins over a world text; children are not searched.
    if (auto* label = object.getComponent<Text>()) {
        label->text = text;
        return true;
    }
    if (auto* mesh = object.getComponent<TextMesh>()) {
        mesh->text = text;
        return true;
    }
    return false;
}

void Language::start() {
    if (i == kNoLine) return;
    setText(object(), LanguageManager::getStringInLanguage(scene(), i));
}

void Language::Next() {
    // The page is taken from the button's parent and the panel from the page's parent, so the
    // nesting must stay button, page, panel.
    SceneObject* page = object().parent();
    if (SceneObject* next = n.get()) {
        next->setActive(true);
    } else {
        scene().engine().time().setTimeScale(PlayerManager::TIME);
        if (SceneObject* panel = page ? page->parent() : nullptr) panel->setActive(false);
        if (PlayerManager* p = player.get()) p->setEnabled(true);
    }
    if (page) page->setActive(false);
}

}  // namespace gloom

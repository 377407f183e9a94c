#pragma once
// Puts string i of the string table into the text of its object when it starts (and again when the
// language changes, see LanguageManager::setLanguage; kNoLine leaves the text alone), and serves as the
// "next" button of a paged panel (panel > page > button): Next() shows the next page n, or on the last
// page (no n) closes the whole panel, sets the time scale back to 1.3 and lets the player go on.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class PlayerManager;

class Language : public Component {
public:
    static constexpr int kNoLine = -1;  // the label shows a value of its own for now (Words::showPlain)

    int i = 0;
    Ref<SceneObject> n;         // the next page; empty on the last page
    Ref<PlayerManager> player;  // enabled again when the last page closes

    void start() override;
    void Next();

    // Sets the text of an interface label or world text on `object` (the first it has).
    static bool setText(SceneObject& object, const std::string& text);
};

}  // namespace gloom

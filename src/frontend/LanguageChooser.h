#pragma once
// The home's language chooser: a panel with one button per language the game has a table for, each
// named in its own language, the one in use marked (its plate in chosenColor, its star shown).
// Choosing one puts it in use at once, so every label that follows the word table changes, hidden or
// not, and stores it in the profile for the next launches. The button that opens the panel shows the
// code of the language in use ("DE").

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Vector.h"

namespace gloom {

class Text;
class UiImage;

class LanguageChooser : public Component {
public:
    struct Choice {
        std::string code;
        Ref<UiImage> plate;
        Ref<Text> name;
        Ref<SceneObject> mark;  // shown on the language in use
    };

    Ref<SceneObject> panel;
    std::vector<Choice> choices;
    Ref<Text> codeLabel;  // on the button that opens the panel
    Color chosenColor = Color::white();
    Color otherColor = Color::white();
    Color chosenText = Color::black();
    Color otherText = Color::white();

    void start() override;

    void open();
    void close();
    bool isOpen() const;
    // Puts `code` in use and stores it; false (and nothing changes) when the game has no table for it.
    bool choose(const std::string& code);

private:
    void refresh();
};

}  // namespace gloom

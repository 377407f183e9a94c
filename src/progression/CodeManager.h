#pragma once
// The code panel: the typed word, compared exactly with the code words of the settings
// ("codeWords.coins", "codeWords.environments", "codeWords.multiplayerOn", "codeWords.multiplayerOff"),
// gives a million coins, every environment, or switches two-player mode on or off.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"

namespace gloom {

class InputField;
class TabManager;

class CodeManager : public Component {
public:
    Ref<TabManager> tab;
    Ref<InputField> code;
    Ref<SceneObject> error;
    std::string typed;  // used when there is no input field

    void sendCode();
    void closeCode();

    // What a word does: 0 nothing (a wrong code), 1 coins, 2 environments, 3 two players on, 4 off.
    enum class Word { None, Coins, Environments, MultiplayerOn, MultiplayerOff };
    Word match(const std::string& text) const;
};

}  // namespace gloom

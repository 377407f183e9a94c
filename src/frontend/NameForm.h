#pragma once
// The form that asks the player for the name other players see on the world leaderboard: a text
// field holding the name to confirm (typed text goes to it from the start) and an OK button, and a
// close button when the form may be left unanswered. confirm() hands the typed name, trimmed of spaces
// at both ends, to `onAnswer`; close() hands "" (nothing chosen). Either answers once; NamePrompt
// (NamePrompt.h) shows the form and takes the answer.

#include <functional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class InputField;

class NameForm : public Component {
public:
    static constexpr int kMaxCharacters = 16;  // as many as a name on the leaderboard may have

    Ref<InputField> field;
    std::function<void(const std::string&)> onAnswer;

    void start() override;

    void confirm();
    void close();
    bool answered() const { return answered_; }

    // `name` without the spaces, tabs and line breaks at its ends.
    static std::string trimmed(const std::string& name);

private:
    void answer(const std::string& name);

    bool answered_ = false;
};

}  // namespace gloom

#pragma once
// The in-game rating form. A star button chooses its count (the stars up to it light up; 5 until one
// is pressed) and sends nothing; the send button sends the count with the comment. The form stays
// open until it is sent or closed: while the upload is on its way `status` says so and another send
// waits for it; once sent it thanks the player and closes a moment later; an upload that failed says
// so and the form stays open to try again. The component must sit outside `go`: hiding the form must
// not end the upload. What it says comes from the word table (Word::Sending, Sent, NotSent).

#include <vector>

#include "frontend/Word.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Vector.h"
#include "platform/routine/Routine.h"
#include "platform/routine/RoutineScheduler.h"

namespace gloom {

class InputField;
class SceneObject;
class Text;
class UiImage;

class Stars : public Component {
public:
    static constexpr float kThanksSeconds = 1.5f;  // real time the thanks stay before the form closes

    int s = 5;
    Ref<InputField> input;                 // the comment
    Ref<SceneObject> go;                   // the form panel
    Ref<Text> status;                      // what became of the last send
    std::vector<Ref<UiImage>> starImages;  // image k shows chosenColor while s > k, else idleColor
    Color chosenColor = Color::white();
    Color idleColor = Color::white();

    void start() override;

    void star(int i);
    void submit();
    void close();
    bool sending() const { return sending_; }

private:
    void showChoice();
    void showStatus(Word words);
    void clearStatus();
    void answered(bool sent);
    void hide();
    Routine closeAfterThanks();

    bool sending_ = false;
    RoutineHandle thanks_;
};

}  // namespace gloom

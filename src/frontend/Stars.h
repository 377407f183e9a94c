#pragma once
// The in-game rating form: a star button sends its count at once and closes the form; the send
// button sends the chosen count (5 unless a star was pressed) with the comment. The component must
// sit outside `go`: hiding the form must not end the upload.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace gloom {

class InputField;
class SceneObject;

class Stars : public Component {
public:
    int s = 5;
    Ref<InputField> input;  // the comment
    Ref<SceneObject> go;    // the form panel

    void start() override;

    void star(int i);
    void submit();
    void close();
};

}  // namespace gloom

#include "frontend/Stars.h"

#include <string>

#include "frontend/Upload.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/InputField.h"

namespace gloom {

void Stars::start() {
    s = 5;
}

void Stars::star(int i) {
    s = i;
    close();
    submit();
}

void Stars::submit() {
    startRoutine(Upload(scene(), s, input ? input->text() : std::string()));
}

void Stars::close() {
    if (go) go->setActive(false);
}

}  // namespace gloom

/*
 * Keeps the rating form in step with its one upload. The chosen count drives the star colours, and
 * submit() hands it with the comment to the Upload routine, whose result comes back through
 * answered(). Until then sending_ turns further sends away.
 */
#include "frontend/Stars.h"

#include <string>

#include "frontend/Upload.h"
#include "frontend/Words.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

void Stars::start() {
    s = 5;
    showChoice();
}

void Stars::star(int i) {
    s = i;
    showChoice();
}

void Stars::submit() {
    if (sending_) return;
    sending_ = true;
    showStatus(Word::Sending);
    // The comment is read now, so edits made during the upload do not change what is sent.
    startRoutine(Upload(scene(), s, input ? input->text() : std::string(), [this](bool sent) { answered(sent); }));
}

void Stars::close() {
    // Otherwise a form reopened within the 1.5 s would be hidden by the earlier close.
    stopRoutine(thanks_);
    hide();
}

void Stars::hide() {
    if (go) go->setActive(false);
    // During an upload the status is kept, so a reopened form still tells that it is sending.
    if (!sending_) clearStatus();
}

void Stars::answered(bool sent) {
    sending_ = false;
    showStatus(sent ? Word::Sent : Word::NotSent);
    if (!sent) return;
    if (input) input->setText("");
    thanks_ = startRoutine(closeAfterThanks());
}

Routine Stars::closeAfterThanks() {
    co_await waitRealSeconds(kThanksSeconds);
    hide();
}

void Stars::showChoice() {
    for (std::size_t k = 0; k < starImages.size(); ++k) {
        if (UiImage* image = starImages[k].get()) image->color = static_cast<int>(k) < s ? chosenColor : idleColor;
    }
}

void Stars::showStatus(Word words) {
    if (status) Words::show(*status, words);
}

void Stars::clearStatus() {
    if (status) Words::showPlain(*status, "");
}

}  // namespace gloom

/*
 * Keeps one pending question apart from the form that displays it, so the question can outlive a
 * scene. ask and rename both go through take, which replaces the earlier question; show builds the
 * form and links its field back to the request, and answered closes both. The form's callbacks
 * capture `this`, so the prompt must outlive them.
 */
#include "frontend/NamePrompt.h"

#include "frontend/NameForm.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InputField.h"

namespace gloom {

NamePrompt::NamePrompt(Engine& engine, FormBuilder build, Renamer renamer)
    : engine_(engine), build_(std::move(build)), renamer_(std::move(renamer)) {}

void NamePrompt::ask(const std::string& name, Answer answer) {
    take(Request{name, false, std::move(answer), false});
}

void NamePrompt::rename(const std::string& current, Done done) {
    // The first name's question must be answered: a rename never takes its place.
    if (!renamer_ || (request_ && !request_->closable)) return;
    take(Request{current, true,
                 [this, current, done = std::move(done)](const std::string& name) {
                     // An empty or unchanged name ends the rename without calling `done`.
                     if (name.empty() || name == current) return;
                     renamer_(name, done);
                 },
                 false});
}

void NamePrompt::take(Request request) {
    // A form still up for an earlier question goes; the new question takes its place.
    if (NameForm* old = form_.get()) old->scene().destroy(old->object());
    form_.reset();
    request_ = std::move(request);
    show();
}

void NamePrompt::poll() {
    if (!request_ || form_) return;
    // A question the player may leave is left with its scene.
    if (request_->closable && request_->shown) {
        request_.reset();
        return;
    }
    show();
}

void NamePrompt::show() {
    Scene* scene = engine_.scene();
    if (!scene || !request_ || !build_) return;
    NameForm& form = build_(*scene, request_->name, request_->closable);
    form.onAnswer = [this](const std::string& name) { answered(name); };
    if (InputField* field = form.field.get()) {
        // Typing is saved in the request, from which show refills a rebuilt form. The comparison
        // with `form_` stops a replaced form's field from overwriting the newer question.
        field->onValueChanged.addListener([this, shown = Ref<NameForm>(form)](const std::string& typed) {
            if (request_ && form_ == shown) request_->name = typed;
        });
    }
    form_ = form;
    request_->shown = true;
}

void NamePrompt::answered(const std::string& name) {
    if (!request_) return;
    // The answer is moved out and the request cleared before the call, so the callback may ask a
    // new question without it being wiped afterwards.
    Answer answer = std::move(request_->answer);
    request_.reset();
    if (NameForm* form = form_.get()) form->scene().destroy(form->object());
    form_.reset();
    if (answer) answer(name);
}

}  // namespace gloom

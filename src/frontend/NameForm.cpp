/*
 * Trims the typed name and passes a single answer to a callback, whichever button gives it.
 */
#include "frontend/NameForm.h"

#include "platform/ui/InputField.h"

namespace gloom {

namespace {

bool isEdgeSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

void NameForm::start() {
    if (InputField* f = field.get()) f->activate();
}

void NameForm::confirm() {
    answer(trimmed(field ? field->text() : std::string()));
}

void NameForm::close() {
    answer("");
}

void NameForm::answer(const std::string& name) {
    if (answered_) return;
    // Set before the callback runs, so a confirm or close made from inside it is ignored.
    answered_ = true;
    if (onAnswer) onAnswer(name);
}

std::string NameForm::trimmed(const std::string& name) {
    // For a name of three spaces `first` reaches 3, the second loop does not run, and the result
    // is empty.
    std::size_t first = 0, last = name.size();
    while (first < last && isEdgeSpace(name[first])) ++first;
    while (last > first && isEdgeSpace(name[last - 1])) --last;
    return name.substr(first, last - first);
}

}  // namespace gloom

#pragma once
// Asks the player for a name over whatever scene is up, for the online leaderboard: ask() shows the
// name form (NameForm.h, built by the given builder) on the current scene with a name filled in, and
// calls the answer once with the name confirmed ("" when the field was left empty). When the scene
// goes before the player answers, the form comes back on the next one with what was typed so far.
// rename() asks the same way for a later change of name, which the player may also close (leaving the
// scene closes it too), and sends a new name through the renamer it was given.
//
// The program provides one to the engine next to the online game services; poll() runs once a frame.

#include <functional>
#include <optional>
#include <string>

#include "platform/object/Ref.h"

namespace gloom {

class Engine;
class NameForm;
class Scene;

class NamePrompt {
public:
    using Answer = std::function<void(const std::string&)>;
    using Done = std::function<void(bool)>;
    // Builds the form on a scene with the name shown; `closable`: the player may leave it unanswered.
    using FormBuilder = std::function<NameForm&(Scene& scene, const std::string& name, bool closable)>;
    // Sends a new name; `done` gets whether it was taken.
    using Renamer = std::function<void(const std::string& name, Done done)>;

    NamePrompt(Engine& engine, FormBuilder build, Renamer renamer = {});

    // Shows the form at once on the scene that is up (on the next one when there is none yet).
    void ask(const std::string& name, Answer answer);
    bool canRename() const { return static_cast<bool>(renamer_); }
    // Asks for a name in place of `current` (unless the first name is being asked for). `done` is called
    // only when a different name was sent, with whether it was taken; a form closed or confirmed with the
    // same name or none changes nothing.
    void rename(const std::string& current, Done done);

    bool asking() const { return request_.has_value(); }
    NameForm* form() const { return form_.get(); }

    // Once a frame: puts the form back on the scene that is up when that scene has none.
    void poll();

private:
    struct Request {
        std::string name;  // what the field holds
        bool closable = false;
        Answer answer;
        bool shown = false;  // the form was put on a scene
    };

    void take(Request request);
    void show();
    void answered(const std::string& name);

    Engine& engine_;
    FormBuilder build_;
    Renamer renamer_;
    std::optional<Request> request_;
    Ref<NameForm> form_;
};

}  // namespace gloom

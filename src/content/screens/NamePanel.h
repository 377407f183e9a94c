#pragma once
// The name form's panel, and its wiring to the online game services.
//
// addNamePanel puts the form (NameForm.h) on a canvas of its own above every other one ("NamePanel"):
// it dims what lies beneath, and its card holds the title, a line on where the name shows, the field
// "nameField" with the name filled in, "nameOkButton" and, when it may be closed, "nameCloseButton".
//
// provideNamePrompt gives the engine a NamePrompt built on this panel that renames through the online
// client, and makes it the client's name prompt: the first sign-in asks the player for a name over
// whatever scene is up. The prompt lives as long as the engine and the client.

#include <string>

namespace gloom {

class Engine;
class NameForm;
class OnlineGameServices;
class Scene;

NameForm& addNamePanel(Scene& scene, const std::string& name, bool closable);

void provideNamePrompt(Engine& engine, OnlineGameServices& online);

}  // namespace gloom

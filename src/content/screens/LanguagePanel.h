#pragma once
// The language panel of the home: the overlay "languages" (hidden until opened) on `parent`, its card
// with the title "Language", one button "language_" + code per language the game has a table for (its
// name in its own language; the one in use in gold with its star "mark") and "closeLanguagesButton".
// Its LanguageChooser goes on `opener`, the button that opens the panel, whose label `codeLabel` shows
// the code of the language in use.

namespace gloom {

class LanguageChooser;
class MenuKit;
class SceneObject;
class Text;

LanguageChooser& addLanguagePanel(MenuKit& kit, SceneObject& parent, SceneObject& opener, Text* codeLabel);

}  // namespace gloom

#pragma once
// The screens' fixed words, from the word table of the language in use. A label shown with show()
// keeps following its line: it gets (or reuses) a Language component, so it changes at once when the
// player picks another language, hidden or not. A label that shows a value instead of a line (a price,
// a count with its words) is set with showPlain(), which stops it following any line.

#include <string>

#include "frontend/Word.h"

namespace gloom {

class Engine;
class Scene;
class SceneObject;
class Text;

class Words {
public:
    static std::string of(Scene& scene, Word word);
    static std::string of(Engine& engine, Word word);
    // The line with every "££" replaced by `value`: "££ chests" and "3" give "3 chests".
    static std::string with(Scene& scene, Word word, const std::string& value);

    // The interface label (or world text) on `label` shows `word` now and after every change of language.
    static void show(Text& label, Word word);
    static void show(SceneObject& label, Word word);
    // The label shows `text` and follows no line any more.
    static void showPlain(Text& label, const std::string& text);
};

}  // namespace gloom

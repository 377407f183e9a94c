/*
 * Builds the language overlay from the list the LanguageManager reports and wires its buttons to
 * one LanguageChooser on the opener. The chooser gets its panel, colours and choices here; after
 * that the listeners only call open, choose and close on it.
 */
#include "content/screens/LanguagePanel.h"

#include <string>
#include <vector>

#include "content/screens/MenuPanels.h"
#include "frontend/LanguageChooser.h"
#include "frontend/LanguageManager.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {

using namespace ui;

namespace {

constexpr float kRowStep = 135;
constexpr Vec2 kChoiceSize{620, 110};

}  // namespace

LanguageChooser& addLanguagePanel(MenuKit& kit, SceneObject& parent, SceneObject& opener, Text* codeLabel) {
    const std::vector<LanguageInfo> languages = LanguageManager::availableLanguages(kit.scene().engine());
    const float rows = static_cast<float>(languages.size());
    // The card grows by one row step per language: three languages make it 420 + 3 * 135 = 825
    // high.
    SceneObject& overlay = kit.overlay(parent, "languages", {860, 420 + kRowStep * rows});
    SceneObject& card = MenuKit::cardOf(overlay);
    kit.label(card, "title", kTop, {0, -110}, {780, 120}, 72, kGold, Word::Language, true);

    auto& chooser = opener.addComponent<LanguageChooser>();
    chooser.panel = overlay;
    chooser.codeLabel = codeLabel;
    chooser.chosenColor = kGold;
    chooser.otherColor = kViolet;
    chooser.chosenText = kInk;
    chooser.otherText = kText;
    Ref<LanguageChooser> self(chooser);
    for (std::size_t k = 0; k < languages.size(); ++k) {
        const LanguageInfo& language = languages[k];
        // Rows run downwards from -250, so the third language (k = 2) sits at -520.
        const float y = -250 - kRowStep * static_cast<float>(k);
        Button& choice =
            kit.button(card, "language_" + language.code, kTop, {0, y}, kChoiceSize, kViolet, language.name, 52);
        UiImage& mark = kit.icon(choice.object(), "mark", "UI/iconStar", {0, 0.5f}, {70, 0}, 64);
        mark.color = kInk;
        chooser.choices.push_back({language.code, *choice.object().getComponent<UiImage>(),
                                   *choice.object().findChild("text")->getComponent<Text>(), mark.object()});
        // The code is copied into the listener, because `languages` is a local that is gone by the
        // time of a press.
        choice.onClick.addListener([self, code = language.code] {
            if (self) self->choose(code);
        });
    }
    Button& close = kit.button(card, "closeLanguagesButton", kBottom, {0, 110}, {400, 120}, kPink, Word::Close, 52);
    close.onClick.addListener([self] {
        if (self) self->close();
    });
    // The opener must already carry a Button when this is called: it is used here without a test.
    opener.getComponent<Button>()->onClick.addListener([self] {
        if (self) self->open();
    });
    return chooser;
}

}  // namespace gloom

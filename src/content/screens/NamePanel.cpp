/*
 * Builds the name form on a canvas of its own and gives the online services a prompt that shows
 * it. OK and the field's submit both end in NameForm::confirm, the close button in
 * NameForm::close. These listeners hold a Ref and test it first, so a tap that arrives after the
 * form is gone does nothing. provideNamePrompt passes addNamePanel to the prompt as its builder,
 * so no panel exists until the prompt calls it.
 */
#include "content/screens/NamePanel.h"

#include <memory>

#include "content/screens/MenuPanels.h"
#include "frontend/LanguageManager.h"
#include "frontend/NameForm.h"
#include "frontend/NamePrompt.h"
#include "platform/object/SceneObject.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/OnlineGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace gloom {

using namespace ui;

namespace {

constexpr int kSortOrder = 80;  // above the screens (50) and the menus (60)

// Words of every language in one line of their box: smaller where they are long.
void fitToBox(Text& text) {
    // The size the label was built with becomes the ceiling, so its font size must be final before
    // this runs: a 66 title may shrink to 39.6.
    text.bestFit = true;
    text.maxSize = text.fontSize;
    text.minSize = text.fontSize * 0.6f;
}

void fitCaption(Button& button) {
    // The caption is found by its child name "text"; a button without one is left as it is.
    if (SceneObject* caption = button.object().findChild("text")) {
        if (auto* text = caption->getComponent<Text>()) fitToBox(*text);
    }
}

}  // namespace

NameForm& addNamePanel(Scene& scene, const std::string& name, bool closable) {
    Scene::BuildScope building(scene);
    MenuKit kit(scene);
    SceneObject& root = kit.canvas("NamePanel", kSortOrder);
    auto& form = root.addComponent<NameForm>();
    UiKit::cover(root, "dim", kDimmer);  // takes the touches meant for what lies beneath
    // Above the middle, where a phone's keyboard leaves it in sight.
    SceneObject& card = kit.panel(root, "card", kCentre, {0, 260}, {900, 660}, kCard);
    fitToBox(UiKit::label(card, "title", kTop, {0, -110}, {820, 90}, 66, kGold,
                          LanguageManager::getStringInLanguage(scene, LanguageManager::kNameTitle), true));
    fitToBox(UiKit::label(card, "where", kTop, {0, -215}, {820, 70}, 40, kSoft,
                          LanguageManager::getStringInLanguage(scene, LanguageManager::kNameWhere)));

    InputField& field = kit.inputField(card, "nameField", kTop, {0, -360}, {760, 130}, "", false);
    field.characterLimit = NameForm::kMaxCharacters;
    if (Text* typed = field.textComponent.get()) typed->fontSize = 56;
    field.setText(name);
    form.field = field;

    Ref<NameForm> formRef(form);
    // Two buttons of 360 stand at -195 and 195, which leaves 30 between them; without the close
    // button OK takes the middle.
    const float okX = closable ? 195.0f : 0.0f;
    Button& ok = kit.button(card, "nameOkButton", kBottom, {okX, 120}, {360, 130}, kGreen,
                            LanguageManager::getStringInLanguage(scene, LanguageManager::kOk), 56);
    fitCaption(ok);
    ok.onClick.addListener([formRef] {
        if (formRef) formRef->confirm();
    });
    field.onSubmit.addListener([formRef](const std::string&) {
        if (formRef) formRef->confirm();  // Enter confirms, as OK does
    });
    if (closable) {
        Button& close = kit.button(card, "nameCloseButton", kBottom, {-195, 120}, {360, 130}, kPink,
                                   LanguageManager::getStringInLanguage(scene, LanguageManager::kClose), 56);
        fitCaption(close);
        close.onClick.addListener([formRef] {
            if (formRef) formRef->close();
        });
    }
    return form;
}

void provideNamePrompt(Engine& engine, OnlineGameServices& online) {
    // The poller and the client's callback below share ownership of the prompt, while provide gets
    // only a reference to it. `online` is captured by reference and must outlive any rename the
    // prompt starts.
    auto prompt = std::make_shared<NamePrompt>(
        engine, addNamePanel,
        [&online](const std::string& name, NamePrompt::Done done) { online.rename(name, std::move(done)); });
    engine.provide(*prompt);
    engine.addPoller([prompt] { prompt->poll(); });
    online.setNamePrompt([prompt](const std::string& defaultName, std::function<void(const std::string&)> answer) {
        prompt->ask(defaultName, std::move(answer));
    });
}

}  // namespace gloom

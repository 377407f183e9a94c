// Typing into input fields: focus by click, typed text, the character limit, and the end of an edit.

#include <vector>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace gloom {
namespace {

// A field with a text label and a placeholder as children. Every text reported at the end of an
// edit is kept in order, so tests can check both what was reported and how often.
struct InputFixture : test::UiFixture {
    InputField* field = nullptr;
    Text* label = nullptr;
    UiImage* hint = nullptr;
    std::vector<std::string> ended;

    // A limit of 0 means no limit.
    void make(int limit) {
        build([&](Scene&, SceneObject& c) {
            RectTransform& rt = box(c, "Comment", {540, 960}, {800, 120});
            rt.object().addComponent<UiImage>();
            field = &rt.object().addComponent<InputField>();
            SceneObject& t = rt.object().createChild("Text");
            t.addComponent<RectTransform>().stretch();
            label = &t.addComponent<Text>();
            SceneObject& p = rt.object().createChild("Placeholder");
            p.addComponent<RectTransform>().stretch();
            hint = &p.addComponent<UiImage>();
            field->textComponent = label;
            field->placeholder = hint;
            field->characterLimit = limit;
            field->onEndEdit.addListener([this](const std::string& s) { ended.push_back(s); });
        });
    }
};

TEST_F(InputFixture, ClickFocusesAndTypedTextReachesTheField) {
    make(0);
    ui().typeText("ignored");  // nothing focused
    EXPECT_EQ(field->text(), "");
    tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    ui().typeText("Great game & fun = 5 #1");
    ui().backspace();
    EXPECT_EQ(field->text(), "Great game & fun = 5 #");
    // The label and the placeholder are brought up to date by the step, not by the typing itself.
    h.step();
    // Compares only the start of the label, since a caret may follow the text while the field is
    // focused.
    EXPECT_EQ(label->text.rfind("Great game & fun = 5 #", 0), 0u);
    EXPECT_FALSE(hint->enabled());
    ui().typeText("\n");  // Enter ends a single-line edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Great game & fun = 5 #"}));
    h.step();
    EXPECT_EQ(label->text, "Great game & fun = 5 #");  // no caret once the edit is over
}

TEST_F(InputFixture, CharacterLimitCountsCharactersNotBytes) {
    make(4);
    // Typing straight into the field works without focus, unlike typing through the UI. The four
    // characters kept take five bytes, as é has two.
    field->typeText("héllo wörld");
    EXPECT_EQ(field->text(), "héll");
    field->backspace();
    field->backspace();
    EXPECT_EQ(field->text(), "hé");
    // Removes both bytes of é at once; taking one would leave broken UTF-8.
    field->backspace();
    EXPECT_EQ(field->text(), "h");
    // Text set from code is cut to the limit as well.
    field->setText("ünïcödé");
    EXPECT_EQ(field->text(), "ünïc");
}

TEST_F(InputFixture, PressingElsewhereEndsTheEditAndDisabledFieldsIgnoreTyping) {
    make(0);
    tap({540, 960});
    field->typeText("abc");
    tap({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
    field->submit();  // submit while not focused still reports the text
    EXPECT_EQ(ended.size(), 2u);
    field->interactable = false;
    // Unfocused typing is accepted elsewhere, so it is the cleared interactable flag that refuses
    // this.
    field->typeText("x");
    tap({540, 960});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "abc");
}

}  // namespace
}  // namespace gloom
